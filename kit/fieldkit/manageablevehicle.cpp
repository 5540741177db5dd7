/*
 * Looks up the two child bodies at start, swaps between them as the hero gets in or out, and picks
 * the spot where he is put down. Start has to fill the body handles first, since a swap without
 * them returns at once and changes nothing. Derived vehicles join in through two hooks, one at the
 * end of Start and one at the end of each swap. The exit search works on the handles and the
 * physics scene and changes no vehicle state.
 */
#include "kit/fieldkit/manageablevehicle.h"

#include <algorithm>

#include "kit/combat/props/genericdecoy.h"
#include "kit/fieldkit/basicfunctions.h"
#include "kit/fieldkit/vehiclemaincharacterposition.h"
#include "kit/fieldkit/vehiclemaincharacterpositionhandler.h"
#include "kit/foundations/genericbaseofall.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/garage/caraicontrol.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/destructibleobject.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Fieldkit {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using QVX::Generic::GenericBaseOfAll;
using QVX::Generic::GenericVehicleController;

namespace {

constexpr float kInertiaNudge = 0.01f;  // keeps a motorbike's inertia off zero after the swap

// Physics moves the body again and others collide with it. A body without one of the two
// components just skips that step.
void MakeSolid(GameObject& body) {
  if (auto* rb = body.GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
  if (auto* box = body.GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
}

// Copies linear and angular velocity only, the pose being the caller's job; without a rigidbody on
// both sides nothing is copied.
void CopyMotion(const GameObject& from, GameObject& to) {
  auto* source = from.GetComponent<Rigidbody>();
  auto* target = to.GetComponent<Rigidbody>();
  if (!source || !target) return;
  target->SetVelocity(source->Velocity());
  target->SetAngularVelocity(source->AngularVelocity());
}

}  // namespace

void ManageableVehicle::Start() {
  engine::Transform* real = GetTransform().Find("Real");
  engine::Transform* impostor = GetTransform().Find("Impostor");
  if (!real || !impostor) {
    engine::Debug::Log("Real not exists in " + GetGameObject().Name());
    GetGameObject().SetActive(false);
    return;
  }
  Real.Reset(&real->GetGameObject());
  Impostor.Reset(&impostor->GetGameObject());
  // Enterable vehicles are not dented.
  if (auto* dents = Real->GetComponent<QVX::Garage::DestructibleObject>()) engine::Destroy(dents);
  actualVehicleMainCharacterPositionHandler.Reset(Real->GetComponent<VehicleMainCharacterPositionHandler>());
  actualVehicleDecoy.Reset(Real->GetComponent<QVX::Armory::GenericDecoy>());

  // The comparison is strict: at 50 percent a draw of 49 makes a runner and a draw of 50 does not,
  // and at 0 no draw can. The draw comes before the traffic test, so other vehicles use up a
  // random number too.
  vehicleCanRun = probabilityToBeARunner > static_cast<float>(engine::Random::RangeInt(0, 100)) && isATrafficVehicle;
  // A traffic runner keeps both bodies as the traffic left them.
  if (!vehicleCanRun) {
    if (auto* base = GetComponent<GenericBaseOfAll>()) base->makeItRealAllowed = false;
    SetInsideVehicle(false, "Start");
  }
  // Skipped when a body was missing. For a vehicle that is no runner, SetInsideVehicleExtended has
  // already been called by now, so an override of it can't count on what StartExtended sets up.
  StartExtended();
}

void ManageableVehicle::SetInsideVehicle(bool inside, const std::string& zone) {
  GameObject* real = Real.Get();
  GameObject* impostor = Impostor.Get();
  if (!real || !impostor) return;  // not started, or started without its bodies
  GenericBaseOfAll* base = GetComponent<GenericBaseOfAll>();
  // The activity tests read the state before the swap, so both SetActive calls must stay below
  // them: earlier, the newly activated body would overwrite the other with its old pose. If both
  // bodies are active on entry, both blocks run and the Real body's pose wins, as it is copied
  // first.
  if (real->ActiveSelf()) {
    impostor->GetTransform().SetPositionAndRotation(real->GetTransform().Position(), real->GetTransform().Rotation());
    CopyMotion(*real, *impostor);
    MakeSolid(*impostor);
    if (base) base->forceImpostorStoppedIfExists = true;
  }
  if (impostor->ActiveSelf()) {
    real->GetTransform().SetPositionAndRotation(impostor->GetTransform().Position(),
                                                impostor->GetTransform().Rotation());
    // A motorbike starts from rest: it would fall over with the impostor's motion.
    if (vehicleType != VehicleType::motorbike) CopyMotion(*impostor, *real);
    if (base) base->outofPathVehicle = true;
  }
  GenericVehicleController* controller = real->GetComponent<GenericVehicleController>();
  // This looks at the controller's type while the copy above looks at vehicleType, so a motorbike
  // needs both set.
  if (controller && controller->VehicleControllerType == GenericVehicleController::cVehicleControllerType::motorbike)
    if (auto* rb = real->GetComponent<Rigidbody>()) rb->SetInertiaTensor(rb->InertiaTensor() + Vector3(kInertiaNudge));
  real->SetActive(inside);
  impostor->SetActive(!inside);
  // The AI goes off in both directions; the car controller and the decoy run only with the hero
  // inside.
  if (auto* ai = real->GetComponent<QVX::Garage::CarAIControl>()) ai->SetEnabled(false);
  if (auto* car = real->GetComponent<QVX::Garage::CarController>()) car->SetEnabled(inside);
  if (QVX::Armory::GenericDecoy* decoy = actualVehicleDecoy.Get()) decoy->SetEnabled(inside);
  SetInsideVehicleExtended(inside, zone);
}

GenericVehicleController* ManageableVehicle::GetVehicleController() const {
  GameObject* real = Real.Get();
  return real ? real->GetComponent<GenericVehicleController>() : nullptr;
}

// A free exit point is returned without a test for room; only the fall-back spots are tested. With
// the points' owner at (10, 0, 5) and its right along x, the first spot is (14, 0, 5); the same
// pose of the Real body gives (14, 2, 5).
Vector3 ManageableVehicle::GetAvailablePosition() const {
  if (VehicleMainCharacterPositionHandler* points = actualVehicleMainCharacterPositionHandler.Get()) {
    for (const auto& point : points->VehicleMainCharacterPositionList)
      if (point && point->available) return point->GetTransform().Position();
    const engine::Transform& owner = points->GetTransform();
    const Vector3 beside = owner.Position() + owner.Right() * EXIT_SIDE_DISTANCE;
    if (HasRoomForTheHero(beside)) return beside;
  }
  if (GameObject* real = Real.Get()) {
    const engine::Transform& body = real->GetTransform();
    const Vector3 beside =
        body.Position() + body.Right() * EXIT_SIDE_DISTANCE + engine::Vec3::Up() * EXIT_HEIGHT_NO_POINTS;
    if (HasRoomForTheHero(beside)) return beside;
  }
  return TopOfTheVehicle();
}

bool ManageableVehicle::HasRoomForTheHero(const Vector3& position) const {
  // Brings the physics scene up to date with poses set earlier in the frame, which the query could
  // otherwise miss.
  engine::Physics::SyncTransforms();
  // For a spot at height 0 the sphere spans 0.6 to 1.4, so level ground under the hero's feet is
  // not taken for an obstacle. This vehicle's own colliders don't count either, but another
  // vehicle's do, as do those with no vehicle above them.
  const Vector3 body = position + engine::Vec3::Up() * HERO_CLEARANCE_HEIGHT;
  for (engine::Collider* c : engine::Physics::OverlapSphere(body, HERO_CLEARANCE_RADIUS, engine::Physics::kAllLayers,
                                                           engine::QueryTriggerInteraction::Ignore))
    if (BasicFunctions::GetParentManageableVehicle(&c->GetTransform()) != this) return false;
  return true;
}

// Starts from the body's own height, so a vehicle without solid colliders still gets a result.
// With its origin at 0 and its highest collider reaching 1.5, the hero is put at 2.5. Nothing is
// tested for room here, as no further fall-back exists.
Vector3 ManageableVehicle::TopOfTheVehicle() const {
  const GameObject* real = Real.Get();
  Vector3 top = real ? real->GetTransform().Position() : GetTransform().Position();
  float height = top.y;
  for (engine::Collider* c : GetGameObject().GetComponentsInChildren<engine::Collider>())
    if (c->Enabled() && !c->IsTrigger()) height = std::max(height, c->GetBounds().Max().y);
  top.y = height + HERO_CLEARANCE_HEIGHT;
  return top;
}

}  // namespace QVX::Fieldkit

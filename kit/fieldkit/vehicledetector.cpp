/*
 * Turns the hero's trigger contacts into calls on the vehicle handler: entering offers the
 * parent's vehicle, leaving withdraws it. Other colliders are filtered out by IsTheHero. Update
 * separately performs a one-time collision exclusion, which OnEnable arms again.
 */
#include "kit/fieldkit/vehicledetector.h"

#include "kit/combat/basicfunctions.h"
#include "kit/combat/maincharacter.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"

namespace QVX::Fieldkit {

using QVX::Armory::MainCharacter;

namespace {
bool IsTheHero(engine::Collider& other) {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  // The explicit test for a hero matters: without it, a missing hero would equal the null found
  // for unrelated colliders.
  return hero && QVX::Armory::BasicFunctions::GetParentMainCharacter(&other.GetTransform()) == hero;
}
}  // namespace

void VehicleDetector::Update() {
  if (!disableCollisionsWithMainCharacter) return;
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (!hero || !hero->IsActiveAndEnabled() || !VehicleHandler::Singleton) return;
  engine::GameObject* body = hero->GetCharacterRigidBodyObject();
  engine::Collider* heroCollider = hero->CharacterRigidBodyCollider();
  auto* own = GetComponent<engine::BoxCollider>();
  // The flag stays set while any piece is missing or disabled, so the attempt repeats each frame
  // until both colliders are ready.
  if (!body || !body->ActiveInHierarchy() || !heroCollider || !heroCollider->Enabled() || !own || !own->Enabled())
    return;
  engine::Physics::IgnoreCollision(*heroCollider, *own);
  disableCollisionsWithMainCharacter = false;
}

void VehicleDetector::OnTriggerEnter(engine::Collider& other) {
  VehicleHandler* handler = VehicleHandler::Singleton.Get();
  engine::Transform* parent = GetTransform().Parent();
  if (!handler || !parent || !IsTheHero(other)) return;
  handler->NewVehicleNear(parent->GetGameObject().GetComponent<ManageableVehicle>());
}

void VehicleDetector::OnTriggerExit(engine::Collider& other) {
  VehicleHandler* handler = VehicleHandler::Singleton.Get();
  if (handler && IsTheHero(other)) handler->LeaveVehicleNear();
}

}  // namespace QVX::Fieldkit

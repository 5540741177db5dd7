/*
 * Turns trigger contacts into a short-lived obstacle signal and acts on it each frame.
 * OnTriggerStay filters colliders through IsObstacle and refills somethingBehindCounter, which
 * Update reads and counts down. A camera object with a GenericVehicleCamera is only notified,
 * while another camera is moved here in its local space.
 */
#include "kit/foundations/thirdpersoncameraadapter.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericbullettimezone.h"
#include "kit/foundations/genericcameracollisionignorer.h"
#include "kit/foundations/genericgameplayareadelimiter.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/genericnonstopzone.h"
#include "kit/foundations/genericobjectbase.h"
#include "kit/foundations/genericpathpoint.h"
#include "kit/foundations/genericscaryzone.h"
#include "kit/foundations/generictrafficlightbase.h"
#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/genericweaponbase.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace QVX::Generic {

using QVX::Basics::BasicFunctions;

namespace {
template <class... T>
bool CarriesAny(const engine::GameObject& o) {
  return ((o.GetComponent<T>() != nullptr) || ...);
}
}  // namespace

void ThirdPersonCameraAdapter::Awake() {
  // Only a camera assigned before Awake gives a rest position. One adopted later in Update is the
  // vehicle camera, which this class never moves.
  if (engine::GameObject* camera = cameraTransform.Get()) basePosition = camera->GetTransform().LocalPosition();
  actualCamera.Reset(engine::GameObject::FindObjectOfType<GenericVehicleCamera>());
}

bool ThirdPersonCameraAdapter::IsObstacle(const engine::Collider& other) const {
  GenericVehicleCamera* scene = actualCamera.Get();
  if (scene && !scene->allowCameraAdapter) return false;
  engine::GameObject* camera = cameraTransform.Get();
  if (!camera) return false;
  const engine::GameObject& o = other.GetGameObject();
  engine::Transform* t = &other.GetTransform();
  if (o.Name() == "Impostor" || CarriesAny<engine::Camera, GenericBulletTimeZone>(o)) return false;
  // The two camera kinds ignore different things: the vehicle camera skips whatever belongs to a
  // vehicle, the other camera skips the main character and a longer list of kit components.
  // CarriesAny looks at the collider's own object, so a marker on a parent does not count there.
  if (camera->GetComponent<GenericVehicleCamera>()) {
    if (CarriesAny<GenericObjectBase, GenericGamePlayAreaDelimiter, GenericCameraCollisionIgnorer,
                   GenericTrafficLightBase, GenericPathPoint, GenericNonStopZone>(o))
      return false;
    return BasicFunctions::GetParentGenericVehicleController(t) == nullptr;
  }
  if (BasicFunctions::GetParentGenericMainCharacter(t) || BasicFunctions::GetIsMainCharacter(o.Name())) return false;
  return !CarriesAny<GenericBaseOfAll, ThirdPersonCameraAdapter, GenericVehicleController,
                     GenericGamePlayAreaDelimiter, GenericWeaponBase, GenericTrafficLightBase, GenericPathPoint,
                     GenericNonStopZone, GenericScaryZone>(o);
}

void ThirdPersonCameraAdapter::OnTriggerStay(engine::Collider& other) {
  // Half a second of memory: contact refills it, so a brief gap between colliders does not send
  // the camera back and forth.
  if (IsObstacle(other)) somethingBehindCounter = 0.5f;
}

void ThirdPersonCameraAdapter::Update() {
  if (!cameraTransform) {
    GenericVehicleCamera* scene = GenericVehicleCamera::Singleton.Get();
    if (!scene) return;
    cameraTransform.Reset(&scene->GetGameObject());
  }
  engine::GameObject* camera = cameraTransform.Get();
  if (auto* vehicleCamera = camera->GetComponent<GenericVehicleCamera>()) {
    // Every vehicle carries an adapter for the one vehicle camera: only the followed
    // vehicle's own may pull it in.
    GenericVehicleController* mine = BasicFunctions::GetParentGenericVehicleController(&GetTransform());
    // An adapter with no vehicle above it counts as followed.
    const bool followed = !mine || vehicleCamera->vehicleController.Get() == mine;
    if (somethingBehindCounter > 0.0f && followed) vehicleCamera->WarnSomethingCollidingWithCameraCounter();
  } else {
    engine::Transform& t = camera->GetTransform();
    const float z = somethingBehindCounter > 0.0f ? nearestZPosition : basePosition.z;
    // Covers a share of the remaining way per frame: at speed 4 and a 0.02 s frame that is 0.08,
    // so the camera eases in and slows near its goal.
    t.SetLocalPosition(engine::Vec3::Slerp(t.LocalPosition(), {basePosition.x, basePosition.y, z},
                                           adaptationSpeed * engine::Time::DeltaTime()));
  }
  // May run below zero; only its sign is tested.
  somethingBehindCounter -= engine::Time::DeltaTime();
}

}  // namespace QVX::Generic

/*
 * Keeps a camera behind, beside or above a vehicle. Follow lets the update run in the phase the
 * vehicle asks for, and NormalUpdate then works in order: HandleCameraType sets limits and
 * distances for the current type, input moves the focus point and height, and the camera is placed
 * and aimed from these. The vehicle supplies the offsets, focus point and field of view, and can
 * hold the update back through GetCameraUpdateAllowed.
 */
#include "kit/foundations/genericvehiclecamera.h"

#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/keyactionmanager.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/render/camera.h"

namespace QVX::Generic {

using engine::Input;
using engine::Mathf::Clamp;
using engine::Transform;
using engine::Vector3;

engine::Handle<GenericVehicleCamera> GenericVehicleCamera::Singleton;

namespace {
struct TypeValues {
  float minHeight, maxHeight, distance, lateralDistance, heightDamping, rotationDamping;
};
// Indexed by CameraType.
constexpr TypeValues kTypes[GenericVehicleCamera::kCameraTypeCount] = {
    {2.0f, 2.0f, 12.0f, 0.0f, 9.0f, 9.0f},    // normal
    {4.0f, 6.0f, 0.0f, 14.0f, 4.0f, 1.0f},    // lateral
    {30.0f, 30.0f, 20.0f, 0.0f, 9.0f, 9.0f},  // flying
    {4.0f, 9.0f, 0.0f, 18.0f, 4.0f, 1.0f},    // specialFixed
    {1.5f, 1.5f, 10.0f, 0.0f, 9.0f, 9.0f},    // extraClose
};
}  // namespace

void GenericVehicleCamera::Start() {
  Singleton.Reset(this);
  if (!vehicleController) vehicleController.Reset(engine::GameObject::FindObjectOfType<GenericVehicleController>());
  StartExtended();
}

void GenericVehicleCamera::FixedUpdate() { Follow(true); }
void GenericVehicleCamera::LateUpdate() { Follow(false); }

// FixedUpdate and LateUpdate both call this, and the comparison lets just one of them through, so
// the smoothing is not applied twice.
void GenericVehicleCamera::Follow(bool fixedPhase) {
  GenericVehicleController* vehicle = vehicleController.Get();
  if (!vehicle || vehicle->GetFixedCameraUpdate() != fixedPhase) return;
  NormalUpdate(engine::Time::DeltaTime());
  FixedUpdateExtended();
}

void GenericVehicleCamera::HandleCameraType() {
  int type = static_cast<int>(cameraType);
  const uint64_t frame = engine::Time::FrameCount();
  // Fixed steps can run several times in one frame and could each see the same key press, so input
  // is read only on the first call in a frame.
  if (frame != cycledFrame_) {
    cycledFrame_ = frame;
    if (Input::GetKeyDown(KeyActionManager::KeyOr(&KeyActionManager::cameraKey, cameraKeyCode))) ++type;
    if (engine::VirtualInput::GetButtonUp("ChangeCamera")) ++type;
  }
  if (type >= kCameraTypeCount) type = 0;
  cameraType = static_cast<CameraType>(type);

  // The values are reloaded from the table each time, so the vehicle's offsets below do not pile
  // up.
  const TypeValues& v = kTypes[type];
  minHeight = v.minHeight;
  maxHeight = v.maxHeight;
  distance = v.distance;
  lateralDistance = v.lateralDistance;
  heightDamping = v.heightDamping;
  rotationDamping = v.rotationDamping;

  GenericVehicleController* vehicle = vehicleController.Get();
  if (!vehicle) return;
  minHeight += vehicle->minHeightOffset;
  maxHeight += vehicle->maxHeightOffset;
  distance += vehicle->distanceOffset;
  heightDamping += vehicle->heightDampingOffset;
  rotationDamping += vehicle->rotationDampingOffset;
  lateralDistance += vehicle->lateralDistanceOffset;
  const float dt = engine::Time::DeltaTime();
  // The camera glides in while the collision counter is positive and back out otherwise, at
  // kPullSpeed units per second.
  finalDistance += somethingCollidingWithCameraCounter > 0.0f ? -kPullSpeed * dt : kPullSpeed * dt;
  finalDistance = Clamp(finalDistance, vehicle->minCameraDistance, distance);
  if (auto* camera = GetGameObject().GetComponent<engine::Camera>())
    camera->SetFieldOfView(static_cast<float>(vehicle->FOV));
}

void GenericVehicleCamera::NormalUpdate(float t) {
  GenericVehicleController* vehicle = vehicleController.Get();
  if (!vehicle || !vehicle->GetCameraUpdateAllowed()) return;
  HandleCameraType();

  // Without a focus point of its own the vehicle is followed at its origin; the
  // vehicle's own transform is never moved for the camera's sake.
  Transform& focus = vehicle->GetCameraFocusPoint();
  const bool ownFocus = &focus != &vehicle->GetTransform();
  focusPercetange = Clamp(focusPercetange + Input::GetAxis("Mouse ScrollWheel"), 0.0f, 1.0f);
  // At 0.5 the focus sits 0.25 below and 3 ahead of focusPointBase.
  if (ownFocus) focus.SetLocalPosition(focusPointBase + focusPercetange * Vector3(0.0f, -0.5f, 6.0f));
  target.Reset(&focus.GetGameObject());

  if (rotationAllowed) {
    extraRotationTarget.y = Input::GetAxis("Horizontal") * 90.0f;
    extraRotationActual = engine::Vec3::Lerp(extraRotationActual, extraRotationTarget, t);
    actualRotation.y += Input::GetAxis("Mouse X");
    if (ownFocus) {
      // Starts from identity each time because actualRotation already holds the whole sum of mouse
      // movement; without this the sum would be added again on every call.
      focus.SetLocalRotation(engine::Quat::Identity());
      focus.Rotate(actualRotation + extraRotationActual);
    }
  }

  height += Input::GetAxis("Mouse Y");
  // With equal limits, as in the normal type without offsets (2 and 2), the mouse has no effect on
  // the height.
  if (height > maxHeight) height = maxHeight;
  if (height < minHeight) height = minHeight;

  const float dt = engine::Time::DeltaTime();
  somethingCollidingWithCameraCounter -= dt;
  timeBeforeDetectCameraCollisions -= dt;

  Transform& self = GetTransform();
  const float wantedYaw = focus.EulerAngles().y;
  const float wantedHeight = focus.Position().y + height;
  // A damping of 9 with a 0.02 s step closes 18% of the remaining angle.
  const float yaw = engine::Mathf::LerpAngle(self.EulerAngles().y, wantedYaw, rotationDamping * t);
  const float y = engine::Mathf::Lerp(self.Position().y, wantedHeight, heightDamping * t);

  Vector3 position = focus.Position();
  if (cameraType == CameraType::lateral) {
    position += focus.Right() * lateralDistance;
  } else {
    // finalDistance is laid out along the smoothed yaw, so the camera swings round behind the
    // focus with a lag; the sideways offset that follows uses the world axis and does not turn
    // with the vehicle.
    position -= engine::Quat::Euler(0.0f, yaw, 0.0f) * engine::Vec3::Forward() * finalDistance;
    position += engine::Vec3::Right() * lateralDistance;
  }
  position.y = y;
  self.SetPosition(position);
  // Aimed last, since the direction depends on the new position.
  self.LookAt(focus);
}

}  // namespace QVX::Generic

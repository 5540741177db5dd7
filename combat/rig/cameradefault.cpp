/*
 * Turns drag and wheel input into angles and a wanted distance, then eases the real distance and
 * position toward them and looks at the target. The four velocity members carry SmoothDamp's state
 * between frames and belong to one smoothed value each.
 */
#include "combat/rig/cameradefault.h"

#include "platform/input/input.h"

using namespace engine;

namespace rig {

namespace {

constexpr float kWheelDeadZone = 0.01f;

}  // namespace

void CameraDefault::Start() {
  Distance = Mathf::Clamp(Distance, DistanceMin, DistanceMax);
  mouseX = 0.0f;
  mouseY = 10.0f;
  startingDistance = desiredDistance = Distance;
  // Smoothing starts from where the camera stands, so it glides into its orbit.
  position = GetTransform().Position();
}

void CameraDefault::Reset() { Distance = desiredDistance = startingDistance; }

void CameraDefault::LateUpdate() {
  const GameObject* target = TargetLookAt.Get();
  if (!target) return;
  if (Input::GetMouseButton(0)) {
    mouseX += Input::GetAxis("Mouse X") * X_MouseSensitivity;
    mouseY -= Input::GetAxis("Mouse Y") * Y_MouseSensitivity;
  }
  while (mouseY < -360.0f) mouseY += 360.0f;
  while (mouseY > 360.0f) mouseY -= 360.0f;
  mouseY = Mathf::Clamp(mouseY, Y_MinLimit, Y_MaxLimit);
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  // Steps from the current Distance: at 5, a wheel of 0.1 and a sensitivity of 5 ask for 4.5.
  if (wheel < -kWheelDeadZone || wheel > kWheelDeadZone)
    desiredDistance = Mathf::Clamp(Distance - wheel * MouseWheelSensitivity, DistanceMin, DistanceMax);

  const float dt = Time::DeltaTime();
  Distance = Mathf::SmoothDamp(Distance, desiredDistance, velDistance_, DistanceSmooth, Mathf::Infinity, dt);
  const Vector3 focus = target->GetTransform().Position();
  // At zero angles the camera sits Distance behind the focus on the z axis; the rotation swings
  // that offset around it.
  desiredPosition = focus + Quat::Euler(mouseY, mouseX, 0.0f) * Vector3{0.0f, 0.0f, -Distance};
  position.x = Mathf::SmoothDamp(position.x, desiredPosition.x, velX_, X_Smooth, Mathf::Infinity, dt);
  position.y = Mathf::SmoothDamp(position.y, desiredPosition.y, velY_, Y_Smooth, Mathf::Infinity, dt);
  position.z = Mathf::SmoothDamp(position.z, desiredPosition.z, velZ_, X_Smooth, Mathf::Infinity, dt);
  GetTransform().SetPosition(position);
  GetTransform().LookAt(focus);
}

}  // namespace rig

/*
 * Applies the mouse to pitch and yaw, then looks for explosions and runs the shake. xAxisClamp
 * tracks the pitch in signed degrees beside the Euler angle, so the limits can be tested without
 * wraparound. canShake may also be set from outside, as Gun_Controller does.
 */
#include "combat/rig/cameracontroller.h"

#include "platform/input/cursor.h"
#include "platform/input/input.h"

using namespace engine;

namespace rig {

void CameraController::Awake() {
  SetShown(activeObject, true);
  Cursor::SetLockState(CursorLockMode::Locked);
  mainCamera = Camera::Main();
  if (const Camera* cam = mainCamera.Get()) startPosition = cam->GetTransform().LocalPosition();
  initialDuration = shakeDuration;
}

void CameraController::Update() {
  const float my = Input::GetAxis("Mouse Y") * mouseSensitivity;
  const float mx = Input::GetAxis("Mouse X") * mouseSensitivity;
  xAxisClamp -= my;
  Transform& t = GetTransform();
  const Vector3 e = t.EulerAngles();
  float pitch = e.x - my;
  if (xAxisClamp > 90.0f) {
    xAxisClamp = 90.0f;
    pitch = 90.0f;
  } else if (xAxisClamp < -90.0f) {
    xAxisClamp = -90.0f;
    // Straight up is -90 degrees, written as 270 in the 0 to 360 range.
    pitch = 270.0f;
  }
  t.SetEulerAngles({pitch, e.y, 0.0f});
  if (GameObject* body = playerBody.Get()) body->GetTransform().Rotate(Vec3::Up() * mx);

  for (const GameObject* blast : GameObject::FindGameObjectsWithTag("Explosion"))
    if (Vec3::Distance(blast->GetTransform().Position(), t.Position()) < kShakeReach) canShake = true;
  if (!canShake) return;
  Camera* cam = mainCamera.Get();
  if (shakeDuration > 0.0f) {
    if (cam) cam->GetTransform().SetLocalPosition(startPosition + Random::InsideUnitSphere() * shakePower);
    shakeDuration -= Time::DeltaTime() * slowdownAmount;
  } else {
    canShake = false;
    // Rewound for the next shake; a blast still in reach starts one on the next frame.
    shakeDuration = initialDuration;
    if (cam) cam->GetTransform().SetLocalPosition(startPosition);
  }
}

}  // namespace rig

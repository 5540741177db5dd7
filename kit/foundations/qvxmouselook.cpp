/*
 * Two target rotations are kept here, the character's yaw and the camera's pitch; each
 * LookRotation adds the frame's input to them and writes them to the transforms, at once or eased.
 * Init has to run before the first look, or both would be turned towards the identity rotation.
 */
#include "kit/foundations/qvxmouselook.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"

namespace QVX::Characters::FirstPerson {

using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;
using engine::Quat::Euler;

void QVXMouseLook::Init(const engine::Transform& character, const engine::Transform& camera) {
  m_CharacterTargetRot = character.LocalRotation();
  m_CameraTargetRot = camera.LocalRotation();
  lastEulerAngles = camera.LocalEulerAngles();
}

// For a turn about x, x / w is the tangent of half the angle, so the pitch is read back with atan,
// clamped and rebuilt. With a maximum of 90, a pitch of 100 has x / w of about 1.19, is cut to 90
// and gets x = 1 before normalizing.
engine::Quaternion QVXMouseLook::ClampRotationAroundXAxis(engine::Quaternion q, float minimum, float maximum) {
  // A half turn about x has no w to divide by; it is as far as a pitch can go.
  if (std::abs(q.w) < 1e-6f) q.w = std::copysign(1e-6f, q.w == 0.0f ? 1.0f : q.w);
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1.0f;
  float angleX = 2.0f * Rad2Deg * std::atan(q.x);
  angleX = engine::Mathf::Clamp(angleX, minimum, maximum);
  q.x = std::tan(0.5f * Deg2Rad * angleX);
  return glm::normalize(q);
}

void QVXMouseLook::LookRotation(engine::Transform& character, engine::Transform& camera, bool gyroscope, bool axes,
                                float xSensitivity, float ySensitivity) {
  float yRot = 0.0f, xRot = 0.0f;
  if (gyroscope) {
    const engine::Vector3 rate = engine::Input::Gyro().RotationRateUnbiased();
    yRot = ySensitivity * 4.0f * rate.y;
    xRot = xSensitivity * 4.0f * rate.x;
  }
  // The axes assign rather than add, so they win over the gyroscope when both are on.
  if (axes) {
    yRot = engine::VirtualInput::GetAxis("Mouse X") * xSensitivity;
    xRot = engine::VirtualInput::GetAxis("Mouse Y") * ySensitivity;
  }
  const float dt = engine::Time::DeltaTime();
  m_CharacterTargetRot *= Euler(0.0f, yRot * dt * 100.0f, 0.0f);
  m_CameraTargetRot *= Euler(-xRot * dt * 100.0f, 0.0f, 0.0f);
  if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot, MinimumX, MaximumX);
  if (smooth) {
    // smoothTime acts as a rate: at 5 and a frame of 0.02 s, each frame covers a tenth of the
    // remaining turn.
    character.SetLocalRotation(
        engine::Quat::Slerp(character.LocalRotation(), m_CharacterTargetRot, smoothTime * dt));
    camera.SetLocalRotation(engine::Quat::Slerp(camera.LocalRotation(), m_CameraTargetRot, smoothTime * dt));
  } else {
    character.SetLocalRotation(m_CharacterTargetRot);
    camera.SetLocalRotation(m_CameraTargetRot);
  }
  lastEulerAngles = camera.LocalEulerAngles();
}

void QVXMouseLook::SetCursorLock(bool value) {
  lockCursor = value;
  if (!lockCursor) {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
  }
}

}  // namespace QVX::Characters::FirstPerson

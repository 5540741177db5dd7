/*
 * Each frame the gun eases towards an offset opposite to the mouse movement, measured from the
 * rest position that Start stored.
 */
#include "combat/rig/rigsway.h"

#include "platform/input/input.h"

using namespace engine;

namespace rig {

void WeaponSway::Update() {
  const float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
  // With amount 0.02, a mouse step of 2 gives -0.04, which is clamped to -0.03.
  const float x = Mathf::Clamp(-(mx * amount), -maxAmount, maxAmount);
  const float y = Mathf::Clamp(-(my * amount), -maxAmount, maxAmount);
  Transform& t = GetTransform();
  t.SetLocalPosition(Vec3::Lerp(t.LocalPosition(), def + Vector3{x, y, 0.0f}, Time::DeltaTime() * Smooth));
  const Quaternion tilt = Quat::Euler({my * tiltAngle, 0.0f, mx * tiltAngle});
  t.SetLocalRotation(Quat::Slerp(t.LocalRotation(), tilt, Time::DeltaTime() * SmoothRotation));
}

}  // namespace rig

#include "combat/weaponsway.h"

#include <cmath>

using namespace engine;

Vector3 weaponSway::CameraAngles() const {
  const GameObject* camera = myCamera.Get();
  return camera ? camera->GetTransform().EulerAngles() : prevRotation;
}

void weaponSway::Start() {
  originalLocalRot = GetTransform().LocalEulerAngles();
  prevRotation = CameraAngles();
}

void weaponSway::LateUpdate() {
  clamp = doaim ? maxrotate / 6.0f : maxrotate;
  const Vector3 now = CameraAngles();
  const float dt = Time::DeltaTime();
  // A paused frame has no turn rate; the turn it hides is not counted later either.
  if (dt <= 0.0f) {
    prevRotation = now;
    return;
  }
  // Across 0/360 the turn is the short way round, not a full circle in one frame.
  const Vector3 rate{Mathf::DeltaAngle(prevRotation.x, now.x) / dt, Mathf::DeltaAngle(prevRotation.y, now.y) / dt,
                     0.0f};
  prevRotation = now;
  Ytilt = Mathf::Clamp(std::floor(rate.y / 20.0f), -clamp, clamp);
  Xtilt = Mathf::Clamp(std::floor(rate.x / 20.0f), -clamp, clamp);
  const Quaternion target = Quat::Euler(originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z);
  GetTransform().SetLocalRotation(Quat::Slerp(GetTransform().LocalRotation(), target, smooth * dt * speed));
}

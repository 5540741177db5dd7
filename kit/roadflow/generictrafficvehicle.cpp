#include "kit/roadflow/generictrafficvehicle.h"

namespace QVX::Roadflow {

void GenericTrafficVehicle::Update() {
  const float dt = engine::Time::DeltaTime();
  canotBeMovedBySplineCounter -= dt;
  if (speedControledByKeys) {
    if (engine::Input::GetKey(keyToIncreaseAcceleration)) impostorAceleration += dt;
    if (engine::Input::GetKey(keyToDecreaseAcceleration)) impostorAceleration -= dt;
    if (engine::Input::GetKey(keyToIncreaseMaxSpeed)) impostorMaxSpeed += dt;
    if (engine::Input::GetKey(keyToDecreaseMaxSpeed)) impostorMaxSpeed -= dt;
  }
  UpdateExtended();
}

float GenericTrafficVehicle::GetDistanceToNextTarget() const {
  const engine::GameObject* target = AITarget.Get();
  return target ? engine::Vec3::Distance(GetTransform().Position(), target->GetTransform().Position()) : 0.0f;
}

}  // namespace QVX::Roadflow

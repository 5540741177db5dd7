/*
 * Passes a car's engine events on to the hooks of the concrete car kinds and runs down the wait
 * counter that the path spline reads. Switching a car on wakes its slot first, because the spline
 * may have stopped stepping it while the car was off.
 */
#include "kit/roadflow/generictrafficvehicle.h"

#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "kit/roadflow/trafficpathspline.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace QVX::Roadflow {

void GenericTrafficVehicle::OnEnable() {
  WakeSlot();
  OnEnableExtended();
}

void GenericTrafficVehicle::WakeSlot() {
  if (TrafficVehiclePath* path = linkedTrafficVehiclePath.Get())
    if (TrafficPathSpline* spline = path->trafficPathSpline.Get()) spline->WakeSlotOf(this);
}

void GenericTrafficVehicle::Update() {
  const float dt = engine::Time::DeltaTime();
  // Runs on below zero; the spline speeds the car up at zero or less and brakes it above.
  canotBeMovedBySplineCounter -= dt;
  if (speedControledByKeys) {
    if (engine::Input::GetKey(keyToIncreaseAcceleration)) impostorAceleration += dt;
    if (engine::Input::GetKey(keyToDecreaseAcceleration)) impostorAceleration -= dt;
    if (engine::Input::GetKey(keyToIncreaseMaxSpeed)) impostorMaxSpeed += dt;
    if (engine::Input::GetKey(keyToDecreaseMaxSpeed)) impostorMaxSpeed -= dt;
  }
  UpdateExtended();
}

void GenericTrafficVehicle::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider.Get())
    if (auto* killer = other->GetComponent<GenericTrafficVehicleKiller>()) {
      const engine::Transform& k = killer->GetTransform();
      // The killer's position and forward axis stand in for the contact's, and the speed is a
      // fixed 100.
      ReceiveHitExtended(k.Position(), k.Forward(), killer->damage, 100.0f);
    }
  OnCollisionEnterExtended(collision);
}

// Zero means either no target or a target already reached.
float GenericTrafficVehicle::GetDistanceToNextTarget() const {
  const engine::GameObject* target = AITarget.Get();
  return target ? engine::Vec3::Distance(GetTransform().Position(), target->GetTransform().Position()) : 0.0f;
}

}  // namespace QVX::Roadflow

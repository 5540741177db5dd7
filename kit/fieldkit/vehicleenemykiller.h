#pragma once
// A part of a vehicle body that runs enemies over, and that tells the vehicle handler
// the hero stands at the vehicle (the ManageableVehicle on the part's parent).
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Fieldkit {

class VehicleEnemyKiller : public engine::Behaviour {
 public:
  static constexpr float MIN_KILLING_SPEED = 1.0f;  // miles per hour, for cars
  static constexpr float KILL_STRIKE_SPEED = 100.0f;

  void OnTriggerEnter(engine::Collider& other) override { Detect(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Detect(engine::Collider& other);
};

}  // namespace QVX::Fieldkit

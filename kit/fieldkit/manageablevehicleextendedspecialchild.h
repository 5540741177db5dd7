#pragma once
// On the "CarBody" child of a traffic car's impostor: shots, the hero and driven
// vehicles that touch it hit the owning vehicle.
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Fieldkit {

class ManageableVehicle;

class ManageableVehicleExtendedSpecialChild : public engine::Behaviour {
 public:
  engine::Handle<ManageableVehicle> actualManageableVehicleExtended;

  void OnTriggerEnter(engine::Collider& other) override { DoOnColliderDetection(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void DoOnColliderDetection(engine::Collider& other);
};

}  // namespace QVX::Fieldkit

#pragma once
// An exit point: a spot beside a vehicle's Real body where the hero may be put when he
// leaves. Its trigger tells whether something stands there; the hero, shots and the
// vehicle's own parts do not count.
#include "platform/core/core.h"

namespace engine {
class Collider;
}
namespace QVX::Generic {
class GenericVehicleController;
}

namespace QVX::Fieldkit {

class VehicleMainCharacterPositionHandler;

class VehicleMainCharacterPosition : public engine::Behaviour {
 public:
  int index = 0;  // sort key: lower indexes are tried first
  bool available = true;
  engine::Handle<QVX::Generic::GenericVehicleController> parentGenericVehicleController;
  engine::Handle<VehicleMainCharacterPositionHandler> parentVehicleMainCharacterPositionHandler;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool Ignores(engine::Collider& other) const;
};

}  // namespace QVX::Fieldkit

#pragma once
// The kinematic stand-in body of a traffic car: it knows its car and the car controller
// of the car's real body, so that two cars' bodies can tell each other apart. Contacts
// in its trigger reach its own object, so it hands them on to its car.
#include "platform/core/core.h"

namespace QVX::Garage {
class CarController;
}

namespace QVX::Roadflow {

class GenericTrafficVehicle;

class GenericTrafficVehicleImpostor : public engine::Behaviour {
 public:
  engine::Handle<GenericTrafficVehicle> parentGenericTrafficVehicle;
  engine::Handle<QVX::Garage::CarController> carController;

  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;
  QVX::Garage::CarController* CarController() const { return carController.Get(); }
};

}  // namespace QVX::Roadflow

#pragma once
// On every child of a traffic car's impostor: a killer object that hits the child makes
// the car real, and the hero's own collider that bumps into it is switched off.
#include "platform/core/core.h"

namespace QVX::Roadflow {

class GenericTrafficVehicle;

class GenericTrafficVehicleImpostorCollisionHandler : public engine::Behaviour {
 public:
  engine::Handle<GenericTrafficVehicle> actualGenericTrafficVehicle;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace QVX::Roadflow

#pragma once
// Marks a collider as a killer object for traffic cars: a car it hits takes its damage,
// an impostor it hits is made real.
#include "platform/core/core.h"

namespace QVX::Roadflow {

class GenericTrafficVehicleKiller : public engine::Behaviour {
 public:
  float damage = 100.0f;
};

}  // namespace QVX::Roadflow

#pragma once
// A zone that takes away the vehicles that reach it: parked out of the world and
// switched off. A hero driving one is put beside it first, and the vehicle handler
// lets him out without placing him again.
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Fieldkit {

class TrafficVehicleKiller : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace QVX::Fieldkit

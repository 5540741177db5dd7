#pragma once
// Spins an impostor's wheel while its car rolls along the road: a full turn every 0.4 s
// about the axle, and the front wheels follow the car's heading.
#include "platform/core/core.h"

namespace QVX::Roadflow {

class GenericTrafficVehicle;

class CarTrafficVehicleWheelsRotator : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 900.0f;

  bool forward = false;  // a front wheel
  float rotationX = 0.0f;
  engine::Handle<GenericTrafficVehicle> car;
  engine::Quaternion startLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace QVX::Roadflow

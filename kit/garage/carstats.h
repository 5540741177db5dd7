#pragma once
// A car's race figures: waypoints passed and the wrong-way meter.
#include "platform/core/core.h"

namespace QVX::Garage {

class CarController;

class CarStats : public engine::Behaviour {
 public:
  // How much farther than the saved distance the target must be to count as wrong way.
  static constexpr float kWrongWayMargin = 999999.0f;

  int numWayPointsPassed = -1;
  engine::Handle<CarController> carController;
  float lastDistanceToTargetSaved = 999999.0f;
  float wrongWayCounter = 0.0f;

  void Awake() override;
  void Update() override;

  bool GetWrongWay() const;
  bool GetWrongWayMoreThanXSeconds(float x) const { return wrongWayCounter > x; }
  float DistanceToTarget() const;  // 0 without a car or a target
};

}  // namespace QVX::Garage

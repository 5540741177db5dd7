#pragma once
// One point of a car circuit. Cars passing its detector tell it; it tells the car.
#include "platform/core/core.h"

namespace QVX::Garage {

class WayPoint : public engine::Behaviour {
 public:
  int index = -1;
  bool isACheckPoint = false;
  bool hideAnyway = false;
  bool showAnyway = false;
  engine::Handle<WayPoint> nextWayPoint;
  engine::Vector3 realDirection{0.0f};  // unit vector to the next waypoint

  void Update() override;
  // A car's object entered one of this waypoint's detectors.
  void CarPassed(engine::GameObject& car);
};

}  // namespace QVX::Garage

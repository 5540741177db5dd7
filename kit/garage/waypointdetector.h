#pragma once
// The trigger child of a waypoint: hands the car that drives into it to the waypoint.
#include "kit/foundations/genericcameracollisionignorer.h"

namespace engine {
class Collider;
}

namespace QVX::Garage {

class WayPoint;

class WayPointDetector : public QVX::Generic::GenericCameraCollisionIgnorer {
 public:
  engine::Handle<WayPoint> wayPoint;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace QVX::Garage

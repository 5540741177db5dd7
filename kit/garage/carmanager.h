#pragma once
// The race circuit: every waypoint of the scene in index order, or, with accurate
// waypoints, min(5 n, 1000) copies of the first one laid along a spline through them.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Garage {

class WayPoint;

class CarManager : public engine::Behaviour {
 public:
  static constexpr int kCopiesPerWayPoint = 5;
  static constexpr int kMaxAccurateWayPoints = 1000;

  static engine::Handle<CarManager> Singleton;

  bool automaticAcceleration = false;
  bool createAccurarateWaypoints = true;
  float inputDirectionalSensitivity = 1.0f;
  std::vector<engine::Handle<WayPoint>> wayPointList;

  void Start() override;
  virtual void Load() {}

  // The waypoint at i of the circuit; null outside it.
  WayPoint* WayPointAt(int i) const;
  int WayPointCount() const { return static_cast<int>(wayPointList.size()); }

 private:
  void CreateAccurateWayPoints(const std::vector<WayPoint*>& sorted);
};

}  // namespace QVX::Garage

#pragma once
// An authoring aid that draws a path in an editor; in play it switches itself off as
// soon as it wakes. Its route cache is the spline's coarse route.
#include <vector>

#include "kit/roadflow/trafficroute.h"
#include "platform/core/core.h"

namespace QVX::Roadflow {

class TrafficVehiclePathPoint;

class PathLineDrawer : public engine::Behaviour {
 public:
  engine::Color normalPointsColor{1, 0, 0, 1};
  engine::Color normalPathColor{0, 0, 1, 1};
  engine::Color normalArrowsColor{1, 0, 0, 1};
  engine::Color specialPointsColor{0, 0, 1, 1};
  engine::Color specialPathColor{1, 0.92f, 0.016f, 1};
  engine::Color specialArrowsColor{1, 0, 0, 1};
  engine::Color borderColor{0, 0, 0, 1};
  float sphereSize = 3.0f;
  bool smoothRoute = true;
  int editorVisualisationSubsteps = 100;

  std::vector<TrafficVehiclePathPoint*> pointList;
  TrafficRoute route;

  void Awake() override { SetEnabled(false); }

  // The point children sorted by object name; other children are logged.
  void BuildPointList();
  void CachePositionsAndDistances();
};

}  // namespace QVX::Roadflow

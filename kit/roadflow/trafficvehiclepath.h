#pragma once
// A road path: its child points by type, the car templates it may use, and the spline
// whose density slots carry the cars. The pools of cars are shared by all paths.
#include <functional>
#include <memory>
#include <vector>

#include "kit/foundations/listshuffle.h"
#include "kit/roadflow/generictrafficvehiclepool.h"
#include "platform/core/core.h"

namespace QVX::Roadflow {

class TrafficVehiclePathPoint;
class TrafficPathSpline;
class GenericTrafficVehicle;

class TrafficVehiclePath : public engine::Behaviour {
 public:
  using PoolList = std::vector<std::shared_ptr<GenericTrafficVehiclePool>>;

  static inline int PATH_INDEX = 0;
  static inline PoolList GenericTrafficVehiclePoolList;

  int pathVehicledensity = 4;
  bool closedPath = true;
  float CarsSpeedMultiplier = 1.0f;
  bool useStepSplinePoints = false;
  int subStepPointsNumber = 40;
  float splinePrecission = 1.0f;
  bool useTrafficRoadComponent = false;
  bool showDebugStepPoints = false;
  std::vector<engine::Template> TrafficVehiclePrefabList;
  bool recalculatePathPivotUsingChildPoints = true;  // authoring only
  bool seeExperimentalOptions = false;               // authoring only
  bool bidirectional = false;                        // authoring only

  std::vector<engine::Handle<TrafficVehiclePathPoint>> NormalTrafficVehiclePathPointList;
  std::vector<engine::Handle<TrafficVehiclePathPoint>> SpecialTrafficVehiclePathPointList;
  engine::Handle<TrafficPathSpline> trafficPathSpline;
  engine::Vector3 lastCentroid;

  TrafficVehiclePath();
  void Start() override;
  void OnDestroy() override;

  void CreatePathSpline(bool firstTime);
  GenericTrafficVehicle* GetFreeGenericTrafficVehiclePool(bool showDebug);
  void CalculateCentroid();

  // Shuffles in place; `random` gives values in [0, 1), a fresh source when not given.
  static PoolList& ShuffleGenericTrafficVehiclePoolList(PoolList& list, const QVX::Generic::UnitRandom& random = {});
  // A path's own hook into the pick, for tests and scenes that want a fixed order.
  QVX::Generic::UnitRandom shuffleRandom;
};

}  // namespace QVX::Roadflow

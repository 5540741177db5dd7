#pragma once
// A marker of a road path: its links to the next and previous points of the chain and
// to the branches it may lead to, each weighted by the target's probability.
#include <functional>
#include <vector>

#include "kit/foundations/genericpathpoint.h"

namespace QVX::Roadflow {

class TrafficVehiclePath;
class GenericTrafficVehicle;

class TrafficVehiclePathPoint : public QVX::Generic::GenericPathPoint, private engine::Transform::Watcher {
 public:
  enum class cType { normal = 0, special = 1 };

  int index = 0;       // authoring only
  bool debug = false;  // authoring only
  int probability = 100;
  cType type = cType::normal;
  int trafficVehicleNumberPerPoint = 1;  // held, not read by the flow
  engine::Handle<GenericTrafficVehicle> linkedGenericTrafficVehicle;
  bool isEmpty = true;
  engine::Handle<TrafficVehiclePathPoint> LinkedNormalPathPoint;
  engine::Handle<TrafficVehiclePathPoint> LinkedNormalPathPointReverse;
  std::vector<engine::Handle<TrafficVehiclePathPoint>> LinkedSpecialTrafficVehiclePathPointList;

  engine::Handle<TrafficVehiclePath> linkedPath;
  std::vector<engine::Handle<TrafficVehiclePathPoint>> LinkedTotalTrafficVehiclePathPointList;
  int totalProbability = 0;
  float timeBeforeAllowChanges = 2.0f;
  engine::Vector3 basePosition{0.0f};

  bool IsEmpty() const { return isEmpty; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // A weighted pick among the next point and the branches; null without any.
  TrafficVehiclePathPoint* GetRandomPathPoint();
  // The same with the draw in [0, total) given by the caller.
  TrafficVehiclePathPoint* GetRandomPathPoint(const std::function<int(int total)>& draw);

 private:
  // A city holds thousands of points that never move: one at rest past its grace
  // leaves the frame loop until its transform is written again.
  void TransformTouched() override;
  uint64_t touchedRound_ = 0;
};

}  // namespace QVX::Roadflow

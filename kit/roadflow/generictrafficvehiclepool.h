#pragma once
// The cars of one template, made once and shared by every path that lists the
// template; a path takes the first inactive car, and a car goes back by deactivation.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Roadflow {

class GenericTrafficVehicle;
class TrafficVehiclePath;

class GenericTrafficVehiclePool {
 public:
  static inline int GENERIC_TRAFFIC_VEHICLE_POOL_INDEX = 0;

  explicit GenericTrafficVehiclePool(const engine::Template& basePrefab);

  engine::Template basePrefab;
  std::vector<engine::Handle<GenericTrafficVehicle>> GenericTrafficVehicleList;
  std::vector<engine::Handle<TrafficVehiclePath>> linkedTrafficVehiclePath;

  void AddLinkedTrafficVehiclePath(TrafficVehiclePath* path);
  GenericTrafficVehicle* GetFreeGenericTrafficVehiclePool(const TrafficVehiclePath* path, bool showDebug);
};

}  // namespace QVX::Roadflow

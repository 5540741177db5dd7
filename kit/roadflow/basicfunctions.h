#pragma once
// Class-wide lookups of the road traffic package.
#include <string>

#include "platform/core/core.h"

namespace QVX::Roadflow {

class GenericTrafficVehicle;
class TrafficVehiclePathPoint;
class TrafficVehiclePath;

class BasicFunctions {
 public:
  // The first component of the kind from t up through its parents, t included.
  static GenericTrafficVehicle* GetParentTrafficGenericVehicle(engine::Transform* t);
  static TrafficVehiclePathPoint* GetParentTrafficVehiclePathPoint(engine::Transform* t);
  static TrafficVehiclePath* GetParentTrafficVehiclePath(engine::Transform* t);

  // The child of `parent` with that name, made when missing.
  static engine::GameObject* CreateChildContainerIfNotExists(engine::Transform* parent, const std::string& name);
};

}  // namespace QVX::Roadflow

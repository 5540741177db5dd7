#pragma once
// The military vehicle showroom: bikes, then planes, then quads, with spinning wheels.
#include <vector>

#include "kit/foundations/modelshowroom.h"

namespace QVX::Convoy {

class MilitaryVehiclesShowHandler : public QVX::Generic::ModelShowroom {
 public:
  engine::Handle<engine::GameObject> Bikes_Container, Planes_Container, Quads_Container;
  int& actualVehicleIndex = shownIndex;
  std::vector<engine::Handle<engine::GameObject>>& VehicleList = models;

 protected:
  void CollectModels() override;
  bool SpinsWheels() const override { return true; }
};

}  // namespace QVX::Convoy

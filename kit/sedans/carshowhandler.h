#pragma once
// The sedan showroom: 4x4s, then cars, then vans, with spinning wheels.
#include <vector>

#include "kit/foundations/modelshowroom.h"

namespace QVX::Sedans {

class CarShowHandler : public QVX::Generic::ModelShowroom {
 public:
  engine::Handle<engine::GameObject> Vehicle_4x4_Container, Vehicle_Car_Container, Vehicle_Van_Container;
  int& actualVehicleIndex = shownIndex;
  std::vector<engine::Handle<engine::GameObject>>& VehicleList = models;

 protected:
  void CollectModels() override;
  bool SpinsWheels() const override { return true; }
};

}  // namespace QVX::Sedans

/*
 * Adapts the shared model showroom to sports cars by supplying its models.
 */
#pragma once
// The sports car showroom, with spinning wheels.
#include <vector>

#include "kit/foundations/modelshowroom.h"

namespace QVX::Racers {

class CarShowHandler : public QVX::Generic::ModelShowroom {
 public:
  engine::Handle<engine::GameObject> SportCars_Container;
  // A reference to the base's index: changing either name changes both.
  int& actualVehicleIndex = shownIndex;
  std::vector<engine::Handle<engine::GameObject>>& VehicleList = models;

 protected:
  void CollectModels() override;
  bool SpinsWheels() const override { return true; }
};

}  // namespace QVX::Racers

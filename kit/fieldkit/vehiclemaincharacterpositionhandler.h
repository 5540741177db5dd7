#pragma once
// The exit points of a vehicle's Real body, kept sorted by their index.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Fieldkit {

class VehicleMainCharacterPosition;

class VehicleMainCharacterPositionHandler : public engine::Behaviour {
 public:
  std::vector<engine::Handle<VehicleMainCharacterPosition>> VehicleMainCharacterPositionList;

  // Appends the point and sorts the list by index; equal indexes keep their order of arrival.
  void Add(VehicleMainCharacterPosition* point);
};

}  // namespace QVX::Fieldkit

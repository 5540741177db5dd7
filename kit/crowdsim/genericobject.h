#pragma once
// The Crowdsim member of the distance-managed family: pedestrians, lights and zones
// that the pedestrian handler switches on and off by their distance to the camera.
#include "kit/foundations/genericobjectbase.h"

namespace QVX::Crowdsim {

class GenericObject : public QVX::Generic::GenericObjectBase {
 public:
  void StartExtended() override;
  float GetWorkingDistance() override;
};

}  // namespace QVX::Crowdsim

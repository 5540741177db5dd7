#pragma once
// The Roadflow member of the distance-managed family: cars, lights and zones that the
// traffic handler switches on and off by their distance to the camera.
#include "kit/foundations/genericobjectbase.h"

namespace QVX::Roadflow {

class GenericObject : public QVX::Generic::GenericObjectBase {
 public:
  void StartExtended() override;
  float GetWorkingDistance() override;
};

}  // namespace QVX::Roadflow

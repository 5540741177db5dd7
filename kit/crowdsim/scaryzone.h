#pragma once
// The pedestrian side of a scary zone: distance-managed by the pedestrian handler
// (its own working distance when set, else the handler's), out of the way of rays.
#include "kit/foundations/genericscaryzone.h"

namespace QVX::Crowdsim {

class ScaryZone : public QVX::Generic::GenericScaryZone {
 public:
  float workingDistance = 0.0f;

  void AwakeExtended() override;
};

}  // namespace QVX::Crowdsim

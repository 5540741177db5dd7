#pragma once
// A zone where pedestrians never stop; the pedestrian handler switches it by distance.
#include "kit/foundations/genericnonstopzone.h"

namespace QVX::Crowdsim {

class NonStopZone : public QVX::Generic::GenericNonStopZone {
 public:
  void Awake() override;
};

}  // namespace QVX::Crowdsim

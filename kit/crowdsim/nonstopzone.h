#pragma once
// A zone where pedestrians never stop.
#include "kit/crowdsim/genericobject.h"
#include "kit/foundations/genericnonstopzone.h"

namespace QVX::Crowdsim {

class NonStopZone : public QVX::Generic::GenericNonStopZone {
 public:
  void Awake() override { GetGameObject().AddComponent<GenericObject>(); }
};

}  // namespace QVX::Crowdsim

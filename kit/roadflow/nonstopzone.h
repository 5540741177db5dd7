#pragma once
// A zone that traffic cars note as their last detected thing without stopping.
#include "kit/foundations/genericnonstopzone.h"
#include "kit/roadflow/genericobject.h"

namespace QVX::Roadflow {

class NonStopZone : public QVX::Generic::GenericNonStopZone {
 public:
  void Awake() override { GetGameObject().AddComponent<GenericObject>(); }
};

}  // namespace QVX::Roadflow

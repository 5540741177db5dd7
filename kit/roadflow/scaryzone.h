#pragma once
// The traffic side of a scary zone: distance-managed by the traffic handler, out of the
// way of rays, noted by cars without stopping.
#include "kit/foundations/genericscaryzone.h"
#include "kit/roadflow/genericobject.h"
#include "platform/core/layers.h"

namespace QVX::Roadflow {

class ScaryZone : public QVX::Generic::GenericScaryZone {
 public:
  void AwakeExtended() override {
    GetGameObject().AddComponent<GenericObject>();
    GetGameObject().SetLayer(engine::LayerMask::kIgnoreRaycast);
  }
};

}  // namespace QVX::Roadflow

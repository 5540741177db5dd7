#pragma once
// Switch shadow casting (or receiving) off for every renderer under the object when
// it wakes. Three kit packages ship these two under their own names; they are the same
// components.
#include "kit/foundations/basicfunctions.h"
#include "platform/core/core.h"

namespace QVX::Basics {

class DisableCastShadowsForAllInside : public engine::Behaviour {
 public:
  void Awake() override { BasicFunctions::DisableCastShadowsForAllInside(&GetTransform()); }
};

class DisableReceiveShadowsForAllInside : public engine::Behaviour {
 public:
  void Awake() override { BasicFunctions::DisableReceiveShadowsForAllInside(&GetTransform()); }
};

}  // namespace QVX::Basics

namespace QVX::Armory {
using QVX::Basics::DisableCastShadowsForAllInside;
using QVX::Basics::DisableReceiveShadowsForAllInside;
}  // namespace QVX::Armory
namespace QVX::Roadflow {
using QVX::Basics::DisableCastShadowsForAllInside;
using QVX::Basics::DisableReceiveShadowsForAllInside;
}  // namespace QVX::Roadflow
namespace QVX::Crowdsim {
using QVX::Basics::DisableCastShadowsForAllInside;
using QVX::Basics::DisableReceiveShadowsForAllInside;
}  // namespace QVX::Crowdsim

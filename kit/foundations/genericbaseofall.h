#pragma once
// Root of the kit's distance-managed objects: the flags that vehicles read when they
// swap between a driven body and an impostor.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericBaseOfAll : public engine::Behaviour {
 public:
  bool forceImpostorStoppedIfExists = false;
  bool makeItRealAllowed = true;
  bool outofPathVehicle = false;
};

}  // namespace QVX::Generic

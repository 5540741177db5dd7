#pragma once
// Class-wide lookups of the garage package.
#include "platform/core/core.h"

namespace QVX::Garage {

class CarController;

class BasicFunctions {
 public:
  // The first car controller from t up through its parents, t included.
  static CarController* GetParentCarController(engine::Transform* t);
};

}  // namespace QVX::Garage

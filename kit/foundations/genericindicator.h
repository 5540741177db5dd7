#pragma once
// Base of the things the minimap shows.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericIndicator : public engine::Behaviour {
 public:
  bool isActive = true;
};

}  // namespace QVX::Generic

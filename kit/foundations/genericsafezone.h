#pragma once
// A place that frightened pedestrians run to; its probability weighs the pick.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericSafeZone : public engine::Behaviour {
 public:
  float probability = 100.0f;
  float idleTimeOnceAchieved = 9999.0f;
  engine::Handle<GenericSafeZone> linkedSafeZone;
};

}  // namespace QVX::Generic

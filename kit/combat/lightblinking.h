#pragma once
// A light that blinks: on for a quarter-second, off for a quarter-second.
#include "kit/combat/blinkcounter.h"
#include "platform/core/core.h"

namespace QVX::Armory {

class LightBlinking : public engine::Behaviour {
 public:
  bool inverse = false;
  BlinkCounter blink;
  void Update() override;
};

}  // namespace QVX::Armory

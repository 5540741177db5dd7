#pragma once
// A text that blinks once per second: hidden for the first half, shown for the second.
#include "platform/core/core.h"

class BlinkingText : public engine::Behaviour {
 public:
  float timer = 0.0f;  // seconds into the current cycle

  void Update() override;
};

#pragma once
// A material that swaps its main texture on the blinking lights' clock.
#include <string>

#include "kit/combat/blinkcounter.h"
#include "platform/core/core.h"

namespace QVX::Armory {

class TextureBlinking : public engine::Behaviour {
 public:
  bool inverse = false;
  std::string baseTexture, blinkTexture;
  BlinkCounter blink;
  void Update() override;
};

}  // namespace QVX::Armory

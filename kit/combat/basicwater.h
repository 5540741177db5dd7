#pragma once
// Scrolls its water material's waves: offset = WaveSpeed x _WaveScale x (seconds / 20),
// each component wrapped into [0, 1), written with the two wave matrices.
#include "platform/core/core.h"

namespace QVX::Armory {

class BasicWater : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace QVX::Armory

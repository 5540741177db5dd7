#pragma once
// The kit's smallest menu: its play button starts the first playable scene.
#include "platform/core/core.h"

namespace QVX::Generic {

class SimpleMenuHandler : public engine::Behaviour {
 public:
  static constexpr int FIRST_PLAYABLE_INDEX = 2;
  void Update() override;
};

}  // namespace QVX::Generic

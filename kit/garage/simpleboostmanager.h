#pragma once
// Boost by key: while the boost key or the "Boost" button is held, every car boosts.
#include "platform/core/core.h"
#include "platform/input/keycode.h"

namespace QVX::Garage {

class SimpleBoostManager : public engine::Behaviour {
 public:
  engine::KeyCode boostKeyCode = engine::KeyCode::B;

  void Update() override;
};

}  // namespace QVX::Garage

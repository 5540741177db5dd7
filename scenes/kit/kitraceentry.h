#pragma once
// The menu's second road: its race button starts the demo circuit.
#include "platform/core/core.h"

namespace scenes {

class KitRaceEntry : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace scenes

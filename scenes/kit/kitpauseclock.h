#pragma once
// Stops the scene's clock while the kit is paused, for a scene without a hero on foot
// (the hero does it where there is one), and starts it again at the scene's own step
// when the pause ends.
#include "platform/core/core.h"

namespace scenes {

class KitPauseClock : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  float fixedStep_ = 0.02f;
  bool paused_ = false;
};

}  // namespace scenes

#pragma once
// Shows the frame rate ("59.98 fps"), yellow below 30 and blue otherwise, averaged
// over each tenth of a real second. Each frame counts time scale / its real length,
// so a paused game shows 0.
#include "platform/core/core.h"

namespace engine {
class Text;
}

namespace QVX::Armory {

class FPSCounter : public engine::Behaviour {
 public:
  static constexpr float SLOW_BELOW = 30.0f;

  float timeBetweenUpdates = 0.1f;
  float acumulatedFPS = 0.0f;
  int actualFrames = 0;
  float timeleft = 0.1f;

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Text> text_;
};

}  // namespace QVX::Armory

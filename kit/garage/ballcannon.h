#pragma once
// A demo cannon: the mouse turns its base, the left button fires a ball.
#include "platform/core/core.h"

namespace QVX::Garage {

class BallCannon : public engine::Behaviour {
 public:
  static constexpr float kBallSpeed = 100.0f;
  static constexpr float kBallScale = 0.2f;
  static constexpr float kBallLife = 2.0f;

  engine::Handle<engine::GameObject> Base, BallThrowingZone;

  void Awake() override;
  void Update() override;
};

}  // namespace QVX::Garage

#pragma once
// A footstep from the object's audio source whenever the object moves more than 0.1
// in a frame over the ground (height does not count: climbing makes no steps).
#include "platform/core/core.h"

namespace QVX::Armory {

class PlayerMovementSound : public engine::Behaviour {
 public:
  static constexpr float STEP_DISTANCE = 0.1f;
  static constexpr float STEP_VOLUME = 0.01f;

  engine::Vector3 previousPosition{0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace QVX::Armory

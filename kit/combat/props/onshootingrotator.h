#pragma once
// A prop that spins while the player holds fire.
#include "platform/core/core.h"

namespace QVX::Armory {

class OnShootingRotator : public engine::Behaviour {
 public:
  engine::Vector3 rotationVector{0.0f};  // degrees per frame

  void Update() override;
};

}  // namespace QVX::Armory

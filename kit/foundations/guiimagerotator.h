#pragma once
// Spins its rectangle by a fixed amount per frame (the physics step length, not the
// frame time).
#include "platform/core/core.h"

namespace QVX::Generic {

class GuiImageRotator : public engine::Behaviour {
 public:
  engine::Vector3 rotationVector{0.0f, 0.0f, 90.0f};  // degrees per second of physics step
  void Update() override { GetTransform().Rotate(rotationVector * engine::Time::FixedDeltaTime()); }
};

}  // namespace QVX::Generic

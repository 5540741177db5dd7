#pragma once
// The showrooms' turntable: turns its object about its own axes at rotationVector
// degrees per second. Every model collection carries it under its own package name.
#include "platform/core/core.h"

namespace QVX::Generic {

class ShowroomRotator : public engine::Behaviour {
 public:
  engine::Vector3 rotationVector{0.0f};

  void Update() override { GetTransform().Rotate(rotationVector * engine::Time::DeltaTime(), engine::Space::Self); }
};

}  // namespace QVX::Generic

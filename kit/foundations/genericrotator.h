#pragma once
// Spins its object at rotationVector degrees per second, times a random factor drawn
// once from [1, maxRandomFactor] and a multiplier.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericRotator : public engine::Behaviour {
 public:
  engine::Vector3 rotationVector{0.0f};
  float maxRandomFactor = 1.0f;
  float multipler = 1.0f;
  float actualRandomFactor = 1.0f;

  void Start() override { actualRandomFactor = engine::Random::Range(1.0f, maxRandomFactor); }
  void Update() override {
    GetTransform().Rotate(rotationVector * (actualRandomFactor * multipler * engine::Time::DeltaTime()));
  }
};

}  // namespace QVX::Generic

#pragma once
// Tunes a ragdoll on its first frame: projection on every character joint under it,
// every rigid body's mass multiplied.
#include "platform/core/core.h"

namespace QVX::Generic {

class RagdollConfigurator : public engine::Behaviour {
 public:
  float massMultiplier = 6.0f;
  void Start() override;
};

}  // namespace QVX::Generic

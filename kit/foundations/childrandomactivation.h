#pragma once
// Keeps each child, when it wakes, with the given chance in percent: a child stays on
// exactly when activationProbability >= a draw from [0, 100).
#include "platform/core/core.h"

namespace QVX::Generic {

class ChildRandomActivation : public engine::Behaviour {
 public:
  float activationProbability = 50.0f;
  void Awake() override;
};

}  // namespace QVX::Generic

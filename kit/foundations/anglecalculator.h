#pragma once
// Logs the signed angle between two objects' forward directions each frame.
#include "platform/core/core.h"

namespace QVX::Basics {

class AngleCalculator : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> A, B;
  void Update() override;
};

}  // namespace QVX::Basics

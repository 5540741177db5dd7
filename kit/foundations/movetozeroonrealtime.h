#pragma once
// Puts its object at local zero (or the world origin) when it wakes, then rests.
#include "platform/core/core.h"

namespace QVX::Basics {

class MoveToZeroOnRealtime : public engine::Behaviour {
 public:
  bool localScale = true;  // local position zero; false: the world origin
  void Awake() override {
    if (localScale) GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    else GetTransform().SetPosition(engine::Vector3(0.0f));
    SetEnabled(false);
  }
};

}  // namespace QVX::Basics

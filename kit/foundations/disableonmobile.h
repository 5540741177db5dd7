#pragma once
// In this mobile build: switches itself off when it wakes.
#include "platform/core/core.h"

namespace QVX::Basics {

class DisableOnMobile : public engine::Behaviour {
 public:
  void Awake() override { SetEnabled(false); }
};

}  // namespace QVX::Basics

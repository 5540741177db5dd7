#pragma once
// In this mobile build: switches its object and itself off when it wakes.
#include "platform/core/core.h"

namespace QVX::Basics {

class DisableOnRealtime : public engine::Behaviour {
 public:
  void Awake() override {
    GetGameObject().SetActive(false);
    SetEnabled(false);
  }
};

// Stand-alone builds are not this build: the same as off in real time.
class DisableOnStandAlone : public DisableOnRealtime {};

}  // namespace QVX::Basics

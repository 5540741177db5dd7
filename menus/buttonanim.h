#pragma once
// Pops a menu button in: each time it is enabled the button grows from nothing to its
// own size, after a delay.
#include "platform/core/core.h"

class Buttonanim : public engine::Behaviour {
 public:
  static constexpr float kPopTime = 0.5f;

  float delayvalue = 1.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vector3 scale_{1.0f};
};

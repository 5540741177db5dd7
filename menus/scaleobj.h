#pragma once
// A decoration that pulses: from the given fraction of its scale back to its own scale,
// forever, one pass each way.
#include "platform/core/core.h"
#include "platform/tween/easing.h"
#include "platform/tween/tweenargs.h"

class ScaleObj : public engine::Behaviour {
 public:
  float _xx = 0.9f;
  float _yy = 0.9f;
  float _time = 1.0f;
  float _delay = 0.0f;
  engine::EaseType _easetype = engine::EaseType::linear;
  engine::LoopType _looptype = engine::LoopType::pingPong;

  void Start() override;
};

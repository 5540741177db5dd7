#pragma once
// A trigger round a soldier that calls on the players who come into it.
#include "platform/core/core.h"

class CheckAIplayeralert : public engine::Behaviour {
 public:
  static constexpr int kAlertLayer = 10;

  void OnTriggerEnter(engine::Collider& other) override;
};

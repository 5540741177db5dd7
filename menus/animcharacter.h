#pragma once
// Poses a character model of the carousel: each time it is enabled it fires the
// trigger "num" followed by its index.
#include "platform/animation/animator.h"
#include "platform/core/core.h"

class AnimCharacter : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> animator;
  int index = 0;

  void OnEnable() override;
};

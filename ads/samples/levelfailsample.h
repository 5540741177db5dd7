/*
 * The resume offer opens this popup through the static handle when the player declines.
 */
#pragma once
// The sample level-failed popup.
#include "platform/core/core.h"

class LevelFailSample : public engine::Behaviour {
 public:
  static inline engine::Handle<LevelFailSample> instance;
  engine::Handle<engine::GameObject> PopUp;

  void Awake() override;
  void Open();
  void RetryClick();
  void CloseClick();
};

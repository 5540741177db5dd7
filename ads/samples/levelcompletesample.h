/*
 * The in-game page opens the popup through the static handle, which Awake sets before hiding the
 * object.
 */
#pragma once
// The sample level-complete popup with its double-reward video.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class LevelCompleteSample : public engine::Behaviour {
 public:
  static inline engine::Handle<LevelCompleteSample> instance;

  engine::Handle<engine::GameObject> PopUp, DoubleRewardBtn;
  engine::Handle<engine::Text> CoinsTxt;
  // The amount shown, not a stored balance; a reloaded scene starts again from its set value.
  int LvlCompleteCoins = 1000;
  int score = 1000;

  void Awake() override;
  void Open();
  void DoubleRewardClick();
  void NextClick();
  void RetryClick();
  void CloseClick();

 private:
  void ShowReward();
};

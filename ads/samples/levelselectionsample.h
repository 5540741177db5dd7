#pragma once
// The sample level selection: pick a level, watch a video for coins.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class LevelSelectionSample : public engine::Behaviour {
 public:
  static inline engine::Handle<LevelSelectionSample> instance;
  engine::Handle<engine::Text> CoinsTxt;

  void Awake() override { instance = this; }
  void Start() override;
  void BackClick();
  void LevelClick(int level);
  void WatchVideoClick();
  void AddCoins(int coins);
};

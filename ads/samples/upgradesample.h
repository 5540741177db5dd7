#pragma once
// The sample upgrade page between the level choice and the level.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class UpgradeSample : public engine::Behaviour {
 public:
  static inline engine::Handle<UpgradeSample> instance;
  engine::Handle<engine::Text> CoinsTxt;

  void Awake() override { instance = this; }
  void Start() override;
  void BackClick();
  void CarClick();
  void WatchVideoClick();
  void AddCoins(int coins);
};

#pragma once
// The reward popup: thanks the player, shows the amount and offers another rewarded
// video for more coins. It waits inactive until a reward opens it.
#include "ads/admanager.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

class CoinsAddedPopUp : public engine::Behaviour {
 public:
  static inline engine::Handle<CoinsAddedPopUp> instance;

  engine::Handle<engine::GameObject> PopUp;
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::Text> Desc;
  engine::Handle<engine::Text> RewardDesc;

  void Awake() override;

  void Open(int coins, AdManager::RewardDescType desc);
  void Close();
  void WatchVideoClick();

  static const char* HeaderFor(AdManager::RewardDescType desc);  // null: leave it as it is
};

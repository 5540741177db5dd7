#pragma once
// Every coin reward of the ad and service layer goes through AddCoins: the coins go to
// the saved cash first, then most kinds of reward show the reward popup.
#include <functional>

#include "ads/admanager.h"
#include "platform/core/core.h"

class CallbacksController : public engine::Behaviour {
 public:
  static inline engine::Handle<CallbacksController> instance;
  // The saved economy's cash operation; the game plugs it in at start-up.
  static inline std::function<void(int coins)> Addcash;

  void Awake() override;

  void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);
  // The end of a rewarded video that nobody asked to hear about: pays the hub's default reward.
  void VideoRewardCallback(bool isRewarded);
};

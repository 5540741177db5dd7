/*
 * Pays coin rewards through the plugged-in cash function and announces them. A finished default
 * video arrives in VideoRewardCallback, which takes the kind and amount from the hub and passes
 * plain coin rewards on to AddCoins.
 */
#include "ads/callbackscontroller.h"

#include "ads/coinsaddedpopup.h"

using namespace engine;

void CallbacksController::Awake() { instance = this; }

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  if (!Addcash) {  // nothing was paid, so nothing is announced
    Debug::LogError("------- no cash store for " + std::to_string(coins) + " coins");
    return;
  }
  Addcash(coins);
  // A repeat video is started from the reward popup itself, so announcing it there would offer yet
  // another one.
  if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain) return;
  // The coins are already paid here, so a missing popup costs only the announcement.
  if (CoinsAddedPopUp* popup = CoinsAddedPopUp::instance.Get()) popup->Open(coins, rewardDescType);
  else Debug::LogError("------- no reward popup");
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  switch (hub->VideoRewardType) {
    case AdManager::RewardType::Coins:
      AddCoins(hub->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
      break;
    case AdManager::RewardType::DoubleCoins: Debug::Log("----- Give Double coins as reward"); break;
    case AdManager::RewardType::Resume: Debug::Log("----- Resume Game play"); break;
    default: break;
  }
}

/*
 * Shows the balance between level selection and play; picking a car starts the level chosen
 * before, whose number is already stored in InGameSample.
 */
#include "ads/samples/upgradesample.h"

#include "ads/admanager.h"
#include "ads/samples/samplecoins.h"

using namespace engine;

void UpgradeSample::Start() {
  SampleCoins::Show(CoinsTxt);
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::Upgrade, 1, 0);
}

void UpgradeSample::BackClick() { SceneManager::LoadScene("LevelSelectionSample"); }
void UpgradeSample::CarClick() { SceneManager::LoadScene("InGameSample"); }

void UpgradeSample::WatchVideoClick() {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowRewardVideo(1000, AdManager::RewardType::Coins);
}

// Stores the new balance first, then redraws the text from it.
void UpgradeSample::AddCoins(int coins) {
  SampleCoins::Add(coins);
  SampleCoins::Show(CoinsTxt);
}

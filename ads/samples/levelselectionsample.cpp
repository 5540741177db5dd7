/*
 * Shows the coin balance, starts the chosen level by way of the upgrade scene, and offers a video
 * for coins.
 */
#include "ads/samples/levelselectionsample.h"

#include "ads/admanager.h"
#include "ads/samples/ingamesample.h"
#include "ads/samples/samplecoins.h"

using namespace engine;

void LevelSelectionSample::Start() {
  SampleCoins::Show(CoinsTxt);
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::LvlSelection, 1, 0);
}

void LevelSelectionSample::BackClick() { SceneManager::LoadScene("MenuSample"); }

void LevelSelectionSample::LevelClick(int level) {
  // Set before the load: the level number reaches the in-game scene through this static, as the
  // scene load carries no argument.
  InGameSample::CurrentLvl = level;
  SceneManager::LoadScene("UpgradeSample");
}

void LevelSelectionSample::WatchVideoClick() {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowRewardVideo(1000, AdManager::RewardType::Coins);
}

void LevelSelectionSample::AddCoins(int coins) {
  SampleCoins::Add(coins);
  // The text does not follow the balance by itself, so it is redrawn after each change.
  SampleCoins::Show(CoinsTxt);
}

/*
 * Shows the level result and its coins, and moves on to the next level, the same level or the
 * menu. Open makes the page visible, reports it to the hub with level and score, then drops the
 * panel in.
 */
#include "ads/samples/levelcompletesample.h"

#include "ads/admanager.h"
#include "ads/popupmotion.h"
#include "ads/samples/ingamesample.h"

using namespace engine;

void LevelCompleteSample::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void LevelCompleteSample::ShowReward() {
  if (Text* t = CoinsTxt.Get()) t->SetText("Reward:" + std::to_string(LvlCompleteCoins));
}

void LevelCompleteSample::Open() {
  GetGameObject().SetActive(true);
  ShowReward();
  if (AdManager* hub = AdManager::instance.Get())
    hub->RunActions(AdManager::PageType::LC, InGameSample::CurrentLvl, score);
  PopupMotion::DropIn(PopUp);
}

void LevelCompleteSample::DoubleRewardClick() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  // The video may outlast this page, so the callback holds a handle and checks it before touching
  // the page.
  Handle<LevelCompleteSample> self(this);
  // Rewarded or not, the sample doubles: it shows that the video ended.
  hub->ShowRewardVideoWithCallback(this, [self](bool) {
    if (LevelCompleteSample* p = self.Get()) {
      // Each finished video doubles the current amount: 1000 becomes 2000, then 4000.
      p->LvlCompleteCoins *= 2;
      p->ShowReward();
    }
  });
}

void LevelCompleteSample::NextClick() {
  // CurrentLvl is static, so the raised number survives the scene reload and the same scene starts
  // as the next level.
  ++InGameSample::CurrentLvl;
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void LevelCompleteSample::RetryClick() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }
void LevelCompleteSample::CloseClick() { SceneManager::LoadScene("MenuSample"); }

/*
 * Shows the level-failed popup and reports it to the hub with the current level and a score of 0.
 */
#include "ads/samples/levelfailsample.h"

#include "ads/admanager.h"
#include "ads/popupmotion.h"
#include "ads/samples/ingamesample.h"

using namespace engine;

void LevelFailSample::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void LevelFailSample::Open() {
  GetGameObject().SetActive(true);
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::LF, InGameSample::CurrentLvl, 0);
  PopupMotion::DropIn(PopUp);
}

// CurrentLvl is left as it is, so the reloaded scene plays the same level again.
void LevelFailSample::RetryClick() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }
void LevelFailSample::CloseClick() { SceneManager::LoadScene("MenuSample"); }

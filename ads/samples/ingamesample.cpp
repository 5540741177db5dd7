/*
 * Runs a sample level: it shows the level number, tells the hub the page is open, and lets either
 * result button open its popup once the buttons are enabled.
 */
#include "ads/samples/ingamesample.h"

#include "ads/admanager.h"
#include "ads/samples/levelcompletesample.h"
#include "ads/samples/prelfpage.h"

using namespace engine;

void InGameSample::Awake() {
  for (Button* b : {LCBtn.Get(), LFBtn.Get()})
    if (b) b->SetInteractable(false);
}

void InGameSample::Start() {
  if (Text* t = LvlNo.Get()) t->SetText("Level" + std::to_string(CurrentLvl));
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::InGame, CurrentLvl, 0);
  // The method is found by its name, so EnableBtns must stay registered under this string in the
  // header.
  Invoke("EnableBtns", 3.0f);
}

void InGameSample::EnableBtns() {
  for (Button* b : {LCBtn.Get(), LFBtn.Get()})
    if (b) b->SetInteractable(true);
}

void InGameSample::LevelCompleteClick() {
  if (LevelCompleteSample* p = LevelCompleteSample::instance.Get()) p->Open();
}

void InGameSample::LevelFailClick() {
  if (PreLFPage* p = PreLFPage::instance.Get()) p->Open();
}

/*
 * Offers to resume after a crash: closing the offer leads on to the level-failed popup, while the
 * other two buttons only hide it and leave the level running.
 */
#include "ads/samples/prelfpage.h"

#include "ads/admanager.h"
#include "ads/popupmotion.h"
#include "ads/samples/levelfailsample.h"

using namespace engine;

void PreLFPage::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void PreLFPage::Open() {
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::PreLF, 1, 0);
  GetGameObject().SetActive(true);
  // Set on every opening, so only the watch button is offered, whatever was shown before.
  SetShown(ContinueBtn, false);
  if (Text* d = Desc.Get()) d->SetText("You Crashed");
  SetShown(WatchToContinueBtn, true);
  PopupMotion::DropIn(PopUp);
  // The close button waits half a second, then takes another half to grow in, so it arrives after
  // the panel.
  PopupMotion::ScaleIn(CloseBtn, 0.5f, 0.5f);
}

void PreLFPage::WatchToContinueClick() { GetGameObject().SetActive(false); }
void PreLFPage::ContinueClick() { GetGameObject().SetActive(false); }

void PreLFPage::CloseClick() {
  GetGameObject().SetActive(false);
  if (LevelFailSample* p = LevelFailSample::instance.Get()) p->Open();
}

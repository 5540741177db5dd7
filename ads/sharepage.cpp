/*
 * Runs the share prompt: opening it fills in the hub's text when there is one, and a share click
 * stores a flag, passes the share to the hub and closes the page.
 */
#include "ads/sharepage.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/popupmotion.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

void SharePage::Awake() {
  instance = this;
  // The page makes itself known before it goes inactive, so that Open can still be reached.
  AdHubPeers::Publish(HubPeer::SharePage, this);
  GetGameObject().SetActive(false);
}

void SharePage::Open() {
  GetGameObject().SetActive(true);
  const AdManager* hub = AdManager::instance.Get();
  if (Text* desc = Desc.Get(); desc && hub && !hub->ShareDesc.empty()) desc->SetText(hub->ShareDesc);
  PopupMotion::DropIn(PopUp);
  PopupMotion::ScaleIn(CloseBtn, 0.5f, 2.5f);
}

void SharePage::ShareClick() {
  PlayerPrefs::SetString("IsFBShared", "true");
  if (AdManager* hub = AdManager::instance.Get()) {
    hub->FacebookShare(0);
    // The coroutine runs on the hub because Close deactivates this page while the two-second wait
    // is still on.
    if (hub->ShareCoins > 0)
      hub->StartCoroutine(hub->AddCoinsWithDelay(2.0f, hub->ShareCoins, AdManager::RewardDescType::Sharing));
  }
  Close();
}

void SharePage::Close() { GetGameObject().SetActive(false); }

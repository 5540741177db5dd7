/*
 * Shows a gift popup, pays the gift through the callbacks controller on a claim and then moves on.
 * Claiming also ends in Close, which hides the page and asks the ad hub to load the first scene.
 */
#include "menus/welcomegiftpage.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/callbackscontroller.h"
#include "platform/tween/tween.h"

using namespace engine;

void WelcomeGiftPage::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::WelcomeGift, this);
  GetGameObject().SetActive(false);
}

void WelcomeGiftPage::Open() {
  Debug::Log("------- WelcomeGiftPage Open");
  GetGameObject().SetActive(true);
  if (GameObject* panel = PopUp.Get()) {
    // An earlier tween may have left the panel off centre, and MoveFrom ends at the place the
    // panel holds when it starts, so the panel is stopped and centred first.
    Tween::Stop(*panel);
    panel->GetTransform().SetLocalPosition({0, 0, 0});
    Tween::MoveFrom(*panel, {0, 1000, 0}, {.time = 0.4f, .easeType = EaseType::spring, .isLocal = true});
  }
}

void WelcomeGiftPage::claimBtnClick() {
  AdManager* hub = AdManager::instance.Get();
  CallbacksController* callbacks = CallbacksController::instance.Get();
  if (hub && callbacks)
    callbacks->AddCoins(hub->WelcomeGiftReward, AdManager::RewardDescType::WelcomeGift,
                        AdManager::RewardType::WelcomeGift);
  else Debug::LogError("------- welcome gift not paid: no ad hub");
  if (Button* claim = ClaimBtn.Get()) claim->SetInteractable(false);
  Close();
}

void WelcomeGiftPage::Close() {
  GetGameObject().SetActive(false);
  if (AdManager* hub = AdManager::instance.Get()) hub->LoadFirstScene();
}

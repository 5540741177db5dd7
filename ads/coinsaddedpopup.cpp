/*
 * Shows a paid reward and offers another video for more coins. The object switches itself off in
 * Awake but leaves its handle in instance, through which the reward code opens it again. A video
 * watched from here is paid as WatchVideoAgain, which opens no popup, so a toast reports the
 * result instead.
 */
#include "ads/coinsaddedpopup.h"

#include "ads/callbackscontroller.h"
#include "ads/popupmotion.h"
#include "platform/tween/tween.h"

using namespace engine;

void CoinsAddedPopUp::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

const char* CoinsAddedPopUp::HeaderFor(AdManager::RewardDescType desc) {
  switch (desc) {
    case AdManager::RewardDescType::WelcomeGift: return nullptr;
    case AdManager::RewardDescType::WatchVideo: return "Thank you for Watching!";
    case AdManager::RewardDescType::Sharing: return "Thank you for Sharing!";
    case AdManager::RewardDescType::Rating: return "Thank you for Rating!";
    case AdManager::RewardDescType::Notification:
    case AdManager::RewardDescType::Other: return "";
  }
  return nullptr;
}

void CoinsAddedPopUp::Open(int coins, AdManager::RewardDescType desc) {
  GetGameObject().SetActive(true);
  if (const char* header = HeaderFor(desc); header && Desc) Desc->SetText(header);
  if (RewardDesc) RewardDesc->SetText("Your reward " + std::to_string(coins) + " Coins");
  PopupMotion::DropIn(PopUp);
  if (GameObject* close = CloseBtn.Get()) {
    // Hidden from the start, grown in after the delay.
    Tween::Stop(*close);
    // The earlier tween is stopped first; otherwise a popup reopened within the 3 seconds of delay
    // and growth would have two tweens scaling one button.
    close->GetTransform().SetLocalScale({0, 0, 1});
    Tween::ScaleTo(*close, {1, 1, 1}, {.time = 0.5f, .delay = 2.5f, .easeType = EaseType::spring});
  }
}

void CoinsAddedPopUp::Close() { GetGameObject().SetActive(false); }

void CoinsAddedPopUp::WatchVideoClick() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  Handle<CoinsAddedPopUp> self(this);
  hub->ShowRewardVideoWithCallback(this, [self](bool isRewarded) {
    if (!isRewarded) return;
    AdManager* h = AdManager::instance.Get();
    // Read when the video ends, not at the click, so a setting changed in between counts. Without
    // a hub the amount is 0.
    const int coins = h ? h->RewardToWatchAnotherVideo : 0;
    if (CallbacksController* callbacks = CallbacksController::instance.Get())
      callbacks->AddCoins(coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::WatchVideoAgain);
    if (h) h->ShowToast(std::to_string(coins) + " coins added successfully");
    if (CoinsAddedPopUp* popup = self.Get()) popup->Close();
  });
}

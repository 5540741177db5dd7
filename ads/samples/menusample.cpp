/*
 * Connects the menu's buttons to the hub, the ad controller, the social controller and the other
 * sample scenes. Each button looks its target up when tapped and does nothing if it is absent, so
 * the menu also works in a scene without them. One of the two video buttons pays through a
 * callback here, the other leaves the reward to the hub.
 */
#include "ads/samples/menusample.h"

#include "ads/adcontroller.h"
#include "ads/admanager.h"
#include "ads/coinsaddedpopup.h"
#include "ads/samples/facebookcontroller.h"
#include "ads/samples/samplecoins.h"

using namespace engine;

namespace {
AdManager* Hub() { return AdManager::instance.Get(); }
}

void MenuSample::Start() {
  SampleCoins::Show(CoinsTxt);
  if (AdManager* hub = Hub()) hub->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuSample::PlayClick() { SceneManager::LoadScene("LevelSelectionSample"); }

void MenuSample::WatchVideoClick() {
  AdManager* hub = Hub();
  if (!hub) return;
  // The menu may be gone when the video ends, so the callback keeps a handle instead of this.
  Handle<MenuSample> self(this);
  hub->ShowRewardVideoWithCallback(this, [self](bool isRewarded) {
    // A video that earned no reward pays nothing and opens no popup.
    if (!isRewarded) return;
    // Paid before the menu is looked up, so the coins are stored even if there is no menu left to
    // show them: a balance of 100 becomes 1100.
    SampleCoins::Add(1000);
    if (MenuSample* m = self.Get()) SampleCoins::Show(m->CoinsTxt);
    if (CoinsAddedPopUp* popup = CoinsAddedPopUp::instance.Get()) popup->Open(1000, AdManager::RewardDescType::WatchVideo);
  });
}

void MenuSample::DefaultRewardVideoClick() {
  // Here the hub gets the amount and the kind of reward, and no callback comes back to this page.
  if (AdManager* hub = Hub()) hub->ShowRewardVideo(1000, AdManager::RewardType::Coins);
}
void MenuSample::LeaderboardClick() {
  if (AdManager* hub = Hub()) hub->ShowLeaderBoards();
}
void MenuSample::AchievementsClick() {
  if (AdManager* hub = Hub()) hub->ShowAchievements();
}
void MenuSample::MoreGamesClick() {
  if (AdManager* hub = Hub()) hub->ShowMoreGames();
}
void MenuSample::SubmitScoreClick() {
  if (AdManager* hub = Hub()) hub->SubmitScore(1000);
}
void MenuSample::ShowAdClick() {
  if (AdManager* hub = Hub()) hub->ShowAd();
}
void MenuSample::IronSourceLoadClick() {
  // The ironSource buttons go straight to the ad controller, so loading and showing can be tried
  // apart from the hub's ShowAd.
  if (AdController* c = AdController::instance.Get()) c->LoadIronSourceInterstitial();
}
void MenuSample::IronSourceShowClick() {
  if (AdController* c = AdController::instance.Get()) c->ShowIronSourceInterstitial();
}
void MenuSample::IronSourceVideoClick() {
  if (AdController* c = AdController::instance.Get()) c->ShowIronSourceRewardVideo();
}
void MenuSample::FBLoginClick() {
  if (FacebookController* fb = FacebookController::instance.Get()) fb->FBLogIn();
}
void MenuSample::FBShareClick() {
  if (FacebookController* fb = FacebookController::instance.Get()) fb->FBShare();
}
void MenuSample::AdCheckClick() { SceneManager::LoadScene("AdsCheckPage"); }

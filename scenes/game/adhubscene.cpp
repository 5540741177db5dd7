// "0_AdManager", build index 0: the ad hub's keep-alive object with its controllers and
// popups. Everything authored for the hub is in kHub.
#include <string>
#include <vector>

#include "ads/adcontroller.h"
#include "ads/admanager.h"
#include "ads/callbackscontroller.h"
#include "ads/coinsaddedpopup.h"
#include "ads/lcmoregames.h"
#include "ads/notificationcontroller.h"
#include "ads/servicesettings.h"
#include "ads/xmlreader.h"
#include "combat/dontdestroyonload.h"
#include "combat/fullscreencontroller.h"
#include "menus/welcomegiftpage.h"
#include "scenes/game/scenebuilders.h"
#include "scenes/common/uibuild.h"

// The keep-alive component shares its name with the engine call it makes.
using KeepAlive = ::DontDestroyOnLoad;
using namespace engine;

namespace scenes {

namespace {

struct HubValues {
  AdManager::GameCategory category;
  std::vector<int> adInPages;
  std::vector<int> rotationAds;
  std::vector<int> rotationVideoAds;
  int adDelay;
  float lsAdDelay, lcAdDelay, lfAdDelay, preLfAdDelay;
  std::vector<int> ratingLevels, sharingLevels;
  int rateCoins, shareCoins;
  const char* rateDesc;
  const char* shareDesc;
  int welcomeGiftReward;
  int rewardToWatchAnotherVideo;
};

const HubValues kHub{
    .category = AdManager::GameCategory::Action,
    .adInPages = {1, 0, 0, 4, 0, 6},
    .rotationAds = {1, 2, 3},
    .rotationVideoAds = {1, 2, 3},
    .adDelay = 90,
    .lsAdDelay = 0.5f,
    .lcAdDelay = 1.5f,
    .lfAdDelay = 1.5f,
    .preLfAdDelay = 0.5f,
    .ratingLevels = {3, 8},
    .sharingLevels = {5, 10},
    .rateCoins = 500,
    .shareCoins = 500,
    .rateDesc = "Enjoying Iron Quake? Rate us and get 500 coins!",
    .shareDesc = "Share Iron Quake with your friends and get 500 coins!",
    .welcomeGiftReward = 1000,
    .rewardToWatchAnotherVideo = 200,
};

constexpr int kHubSorting = 100;  // the hub's popups lie over every scene's UI

GameObject* BuildLoadingIndicator(Transform* parent) {
  GameObject* loading = ui::MakeRect("Loading", parent, {96, 96}, {0, -240});
  ui::MakeImage(*loading, Color::White(), false);
  loading->SetActive(false);
  return loading;
}

void BuildCoinsPopup(Transform* parent) {
  GameObject* root = ui::MakeStretch("CoinsAddedPopUp", parent);
  ui::MakeImage(*root, {0, 0, 0, 0.6f}, true);
  auto* popup = root->AddComponent<CoinsAddedPopUp>();
  GameObject* panel = ui::MakeRect("PopUp", &root->GetTransform(), {700, 460});
  ui::MakeImage(*panel, {0.15f, 0.2f, 0.3f, 1}, true);
  popup->PopUp = panel;
  popup->Desc = ui::MakeText("Desc", &panel->GetTransform(), "", {640, 80}, {0, 150});
  popup->RewardDesc = ui::MakeText("RewardDesc", &panel->GetTransform(), "", {640, 80}, {0, 40});
  Button* watch = ui::MakeButton("WatchVideoBtn", &panel->GetTransform(), "Watch again", {300, 90}, {0, -100});
  Button* close = ui::MakeButton("CoinsCloseBtn", &panel->GetTransform(), "X", {80, 80}, {310, 190});
  popup->CloseBtn = &close->GetGameObject();
  Handle<CoinsAddedPopUp> p(popup);
  watch->onClick.AddListener([p] {
    if (p) p->WatchVideoClick();
  });
  close->onClick.AddListener([p] {
    if (p) p->Close();
  });
}

constexpr int kMoreGamesTiles = 10;

void BuildMoreGamesPanel(Transform* parent) {
  GameObject* root = ui::MakeStretch("LCMoreGames", parent);
  auto* panel = root->AddComponent<LCMoreGames>();
  Handle<LCMoreGames> p(panel);
  for (int i = 0; i < kMoreGamesTiles; ++i) {
    Button* tile = ui::MakeButton("MGTile" + std::to_string(i), &root->GetTransform(), "", {220, 220}, {0, -300});
    panel->MGList.push_back(&tile->GetGameObject());
    tile->onClick.AddListener([p, i] {
      if (p) p->MGBtnClick(i);
    });
  }
}

void BuildWelcomeGift(Transform* parent) {
  GameObject* root = ui::MakeStretch("WelcomeGiftPage", parent);
  ui::MakeImage(*root, {0, 0, 0, 0.6f}, true);
  auto* page = root->AddComponent<WelcomeGiftPage>();
  GameObject* panel = ui::MakeRect("PopUp", &root->GetTransform(), {700, 460});
  ui::MakeImage(*panel, {0.2f, 0.3f, 0.15f, 1}, true);
  page->PopUp = panel;
  ui::MakeText("Title", &panel->GetTransform(), "Welcome Gift", {640, 80}, {0, 150});
  ui::MakeText("Amount", &panel->GetTransform(), std::to_string(kHub.welcomeGiftReward) + " Coins", {640, 80}, {0, 40});
  Button* claim = ui::MakeButton("ClaimBtn", &panel->GetTransform(), "Claim", {300, 90}, {0, -100});
  Button* close = ui::MakeButton("GiftCloseBtn", &panel->GetTransform(), "X", {80, 80}, {310, 190});
  page->ClaimBtn = claim;
  Handle<WelcomeGiftPage> g(page);
  claim->onClick.AddListener([g] {
    if (g) g->claimBtnClick();
  });
  close->onClick.AddListener([g] {
    if (g) g->Close();
  });
}

}  // namespace

void BuildAdHubScene() {
  Canvas* canvas = ui::MakeCanvas("AdManager", kHubSorting);
  GameObject& hubObject = canvas->GetGameObject();
  hubObject.AddComponent<KeepAlive>();

  auto* hub = hubObject.AddComponent<AdManager>();
  hub->Game_Category = kHub.category;
  hub->AdInPages = kHub.adInPages;
  hub->RotationAdsList = kHub.rotationAds;
  hub->RotationVideoAdsList = kHub.rotationVideoAds;
  hub->AdDelay = kHub.adDelay;
  hub->LsAdDelay = kHub.lsAdDelay;
  hub->LcAdDelay = kHub.lcAdDelay;
  hub->LfAdDelay = kHub.lfAdDelay;
  hub->PreLfAdDelay = kHub.preLfAdDelay;
  hub->RatingPopInLevels = kHub.ratingLevels;
  hub->SharingPopInLevels = kHub.sharingLevels;
  hub->RateCoins = kHub.rateCoins;
  hub->ShareCoins = kHub.shareCoins;
  hub->RateDesc = kHub.rateDesc;
  hub->ShareDesc = kHub.shareDesc;
  hub->WelcomeGiftReward = kHub.welcomeGiftReward;
  hub->RewardToWatchAnotherVideo = kHub.rewardToWatchAnotherVideo;
  hub->Loading = BuildLoadingIndicator(&hubObject.GetTransform());

  auto* controller = hubObject.AddComponent<AdController>();
  controller->AdmobAdUnitID = ServiceSettings::kAdmobInterstitialId;
  controller->AdmobRewardID = ServiceSettings::kAdmobRewardId;
  controller->VireoGameID = ServiceSettings::kVireoGameId;
  hubObject.AddComponent<CallbacksController>();

  auto* push = hubObject.AddComponent<NotificationController>();
  push->LocalNotifications = {"Your squad is waiting, soldier! Jump back in.",
                              "Free coins are waiting for you. Open to collect 200!",
                              "New missions unlocked. Gear up and drop in!"};
  push->RewardTypeList = {NotificationController::RewardType::None, NotificationController::RewardType::Coins,
                          NotificationController::RewardType::None};
  push->RewardCoins = {0, 200, 0};
  hubObject.AddComponent<XMLReader>();

  BuildCoinsPopup(&hubObject.GetTransform());
  BuildMoreGamesPanel(&hubObject.GetTransform());
  BuildWelcomeGift(&hubObject.GetTransform());

  GameObject::Create("FullScreenController")->AddComponent<FullScreenController>();
}

}  // namespace scenes

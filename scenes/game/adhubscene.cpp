// "0_AdManager", build index 0: the ad hub's keep-alive object with its controllers and
// popups. Everything authored for the hub is in kHub.
#include <string>
#include <vector>

#include "ads/adcontroller.h"
#include "ads/admanager.h"
#include "ads/callbackscontroller.h"
#include "ads/coinsaddedpopup.h"
#include "ads/exitpopup.h"
#include "ads/menuadpage.h"
#include "ads/playservicescontroller.h"
#include "ads/ratepage.h"
#include "ads/sharepage.h"
#include "ads/socialbtnscontroller.h"
#include "ads/webviewcontroller.h"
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

// Most of these values are copied onto components by BuildAdHubScene; followCoins and
// welcomeGiftReward are also read straight from kHub by the popup builders.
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
  int followCoins;
  std::vector<int> achievementLevels;
};

// Designated initializers must keep the order in which HubValues declares its fields. The coin
// amounts inside rateDesc and shareDesc are plain text, so a change to rateCoins or shareCoins has
// to be made there too.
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
    .followCoins = 300,
    .achievementLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
};

constexpr int kHubSorting = 100;  // the hub's popups lie over every scene's UI

// Starts hidden and takes no pointers, so even when shown it does not block a button beneath it.
GameObject* BuildLoadingIndicator(Transform* parent) {
  GameObject* loading = ui::MakeRect("Loading", parent, {96, 96}, {0, -240});
  ui::MakeImage(*loading, Color::White(), false);
  loading->SetActive(false);
  return loading;
}

void BuildCoinsPopup(Transform* parent) {
  GameObject* root = ui::MakeStretch("CoinsAddedPopUp", parent);
  // The shade takes pointers, so while the popup is open a tap beside the panel stops here instead
  // of reaching the UI below.
  ui::MakeImage(*root, {0, 0, 0, 0.6f}, true);
  auto* popup = root->AddComponent<CoinsAddedPopUp>();
  GameObject* panel = ui::MakeRect("PopUp", &root->GetTransform(), {700, 460});
  ui::MakeImage(*panel, {0.15f, 0.2f, 0.3f, 1}, true);
  popup->PopUp = panel;
  popup->Desc = ui::MakeText("Desc", &panel->GetTransform(), "", {640, 80}, {0, 150});
  popup->RewardDesc = ui::MakeText("RewardDesc", &panel->GetTransform(), "", {640, 80}, {0, 40});
  Button* watch = ui::MakeButton("WatchVideoBtn", &panel->GetTransform(), "Watch again", {300, 90}, {0, -100});
  // Close buttons carry a name of their own on each page because UiDriver looks a bare name up
  // among all buttons; a shared name could press the wrong page's button.
  Button* close = ui::MakeButton("CoinsCloseBtn", &panel->GetTransform(), "X", {80, 80}, {310, 190});
  popup->CloseBtn = &close->GetGameObject();
  // The listeners hold a handle instead of the raw pointer, so a click that comes after the
  // component is gone does nothing.
  Handle<CoinsAddedPopUp> p(popup);
  watch->onClick.AddListener([p] {
    if (p) p->WatchVideoClick();
  });
  close->onClick.AddListener([p] {
    if (p) p->Close();
  });
}

// A dimmed full-screen root with a centred panel; the root is the prompt's own object.
GameObject* BuildPromptRoot(const char* name, Transform* parent, GameObject** panel) {
  // The return value is the root, to which a page attaches its component, so the panel goes back
  // through the pointer argument, which must not be null.
  GameObject* root = ui::MakeStretch(name, parent);
  ui::MakeImage(*root, {0, 0, 0, 0.6f}, true);
  *panel = ui::MakeRect("PopUp", &root->GetTransform(), {700, 460});
  ui::MakeImage(**panel, {0.15f, 0.2f, 0.3f, 1}, true);
  return root;
}

// Binds a button to a member function without arguments. The listener keeps a handle and the
// member pointer, so it is harmless if the button outlives the component. Handlers that need an
// argument, such as the number of a star, write their own lambda instead.
template <class C>
void OnClick(Button* button, C* component, void (C::*fn)()) {
  Handle<C> c(component);
  button->onClick.AddListener([c, fn] {
    if (C* p = c.Get()) (p->*fn)();
  });
}

void BuildMenuAdPage(Transform* parent) {
  GameObject* root = ui::MakeStretch("MenuAdPage", parent);
  ui::MakeImage(*root, {0, 0, 0, 0.6f}, true);
  auto* page = root->AddComponent<MenuAdPage>();
  Button* ad = ui::MakeButton("MenuAdImg", &root->GetTransform(), "", {800, 480});
  // MakeButton puts the Image on the button's own object, so the page holds the very picture that
  // is tapped.
  page->MenuAdImg = ad->GetComponent<Image>();
  // The close button overlaps the picture's corner: it spans x 380 to 460 and y 220 to 300, while
  // the picture ends at 400 and 240. Being created later, it lies on top there.
  Button* close = ui::MakeButton("MenuAdCloseBtn", &root->GetTransform(), "X", {80, 80}, {420, 260});
  page->CloseBtn = &close->GetGameObject();
  OnClick(ad, page, &MenuAdPage::MenuAdClick);
  OnClick(close, page, &MenuAdPage::Close);
}

void BuildRatePage(Transform* parent) {
  GameObject* panel = nullptr;
  GameObject* root = BuildPromptRoot("RatePage", parent, &panel);
  auto* page = root->AddComponent<RatePage>();
  page->PopUp = panel;
  Transform* t = &panel->GetTransform();
  page->Desc = ui::MakeText("Desc", t, "Enjoying the game? Rate us!", {640, 80}, {0, 150});
  for (int i = 1; i <= 5; ++i) {
    // Spaces the five stars evenly around the centre: i = 1 gives -220, i = 3 gives 0 and i = 5
    // gives 220. At 90 pixels wide, neighbours are 20 pixels apart.
    const float x = static_cast<float>(i - 3) * 110.0f;
    Button* star = ui::MakeButton("Star" + std::to_string(i), t, "*", {90, 90}, {x, 30});
    GameObject* lit = ui::MakeRect("FillStar" + std::to_string(i), &star->GetTransform(), {80, 80});
    // The lit star covers most of its button, so it must let pointers through for the button
    // itself to be hit.
    ui::MakeImage(*lit, {1, 0.85f, 0.2f, 1}, false);
    // Filled in star order, so FillStars[0] belongs to Star1, while StarClick is given the number
    // counted from 1.
    page->FillStars.push_back(lit);
    Handle<RatePage> p(page);
    // The number is captured by value, as the loop variable no longer exists when a star is
    // clicked.
    star->onClick.AddListener([p, i] {
      if (p) p->StarClick(i);
    });
  }
  Button* rate = ui::MakeButton("RateBtn", t, "Rate", {260, 90}, {0, -120});
  // Sits at the same spot and size as RateBtn, so only one of the two can be tapped at a time;
  // both are left active here.
  Button* thanks = ui::MakeButton("ThankYouBtn", t, "Thank you", {260, 90}, {0, -120});
  // NextAutopilotClick returns this name as a literal, so renaming the button here alone would
  // leave the autopilot stuck on the page.
  Button* close = ui::MakeButton("RateCloseBtn", t, "X", {80, 80}, {310, 190});
  page->RateBtn = &rate->GetGameObject();
  page->ThankYouBtn = &thanks->GetGameObject();
  OnClick(rate, page, &RatePage::RateClick);
  OnClick(thanks, page, &RatePage::ThankYouClick);
  OnClick(close, page, &RatePage::Close);
}

void BuildSharePage(Transform* parent) {
  GameObject* panel = nullptr;
  GameObject* root = BuildPromptRoot("SharePage", parent, &panel);
  auto* page = root->AddComponent<SharePage>();
  page->PopUp = panel;
  Transform* t = &panel->GetTransform();
  page->Desc = ui::MakeText("Desc", t, "Share the game with your friends!", {640, 80}, {0, 150});
  Button* share = ui::MakeButton("ShareBtn", t, "Share", {260, 90}, {0, -100});
  Button* close = ui::MakeButton("ShareCloseBtn", t, "X", {80, 80}, {310, 190});
  // The autopilot reads this field: it waits until the button has no running tweens and then
  // clicks it by name.
  page->CloseBtn = &close->GetGameObject();
  OnClick(share, page, &SharePage::ShareClick);
  OnClick(close, page, &SharePage::Close);
}

// Over every scene's pages and the level's controls, so it sits where none of them puts
// a button: beside the top-left corner that the pages keep for Back.
constexpr Vector2 kSocialButtonsAt{-400, 300};

void BuildSocialButtons(Transform* parent) {
  GameObject* root = ui::MakeRect("SocialBtns", parent, {120, 120}, kSocialButtonsAt);
  auto* social = root->AddComponent<SocialBtnsController>();
  // The chained assignment gives all four networks the same reward, 300 coins.
  social->FBRewardCoins = social->YoutubeRewardCoins = social->TwitterRewardCoins = social->InstagramRewardCoins =
      kHub.followCoins;
  // One row per network. The pointers aim at fields of the component just added, which lets a
  // single loop fill them; the table is used only within this call.
  struct Entry {
    const char* name;
    Handle<GameObject>* button;
    Handle<Text>* coins;
    void (SocialBtnsController::*click)();
  };
  const Entry entries[] = {
      {"FacebookBtn", &social->FacebookBtn, &social->FBCoinsTxt, &SocialBtnsController::FacebookBtnClick},
      {"YoutubeBtn", &social->YoutubeBtn, &social->YoutubeCoinsTxt, &SocialBtnsController::YoutubeBtnClick},
      {"TwitterBtn", &social->TwitterBtn, &social->TwitterCoinsTxt, &SocialBtnsController::TwitterBtnClick},
      {"InstagramBtn", &social->InstagramBtn, &social->InstagramCoinsTxt, &SocialBtnsController::InstagramBtnClick},
  };
  for (const Entry& e : entries) {
    Button* b = ui::MakeButton(e.name, &root->GetTransform(), "", {110, 110});
    *e.button = &b->GetGameObject();
    *e.coins = ui::MakeText("Coins", &b->GetTransform(), "", {110, 40}, {0, -40});
    // The row's member pointer decides which network's handler the button calls, so the loop needs
    // no branch per network.
    OnClick(b, social, e.click);
  }
}

void BuildExitPopUp(Transform* parent) {
  // Screen-wide like its popup, so the popup's shade covers the whole screen.
  GameObject* holder = ui::MakeStretch("ExitPopUp", parent);
  // The component sits on the holder and not on the prompt below it, so hiding the prompt leaves
  // the component's own object active.
  auto* exit = holder->AddComponent<ExitPopUp>();
  GameObject* panel = nullptr;
  GameObject* root = BuildPromptRoot("ExitInNoNet", &holder->GetTransform(), &panel);
  exit->ExitInNoNet = root;
  exit->PopUp = panel;
  Transform* t = &panel->GetTransform();
  ui::MakeText("Desc", t, "Do you want to quit?", {640, 80}, {0, 120});
  // The two buttons mirror each other: Yes spans x -250 to -30 and No spans 30 to 250, which
  // leaves 60 pixels between them.
  Button* yes = ui::MakeButton("YesBtn", t, "Yes", {220, 90}, {-140, -100});
  Button* no = ui::MakeButton("NoBtn", t, "No", {220, 90}, {140, -100});
  exit->YesBtn = &yes->GetGameObject();
  exit->NoBtn = &no->GetGameObject();
  OnClick(yes, exit, &ExitPopUp::YesClick);
  OnClick(no, exit, &ExitPopUp::NoClick);
  // Hidden once everything is wired; the prompt shows only after something activates this root.
  root->SetActive(false);
}

constexpr int kMoreGamesTiles = 10;

void BuildMoreGamesPanel(Transform* parent) {
  GameObject* root = ui::MakeStretch("LCMoreGames", parent);
  auto* panel = root->AddComponent<LCMoreGames>();
  // Made once before the loop and copied into each tile's listener.
  Handle<LCMoreGames> p(panel);
  for (int i = 0; i < kMoreGamesTiles; ++i) {
    Button* tile = ui::MakeButton("MGTile" + std::to_string(i), &root->GetTransform(), "", {220, 220}, {0, -300});
    // A tile's place in the list is the index its click passes on: MGTile0 is MGList[0] and calls
    // MGBtnClick(0).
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
  // The text is made once, as "1000 Coins", from the same value that AdManager receives, so the
  // two agree as built.
  ui::MakeText("Amount", &panel->GetTransform(), std::to_string(kHub.welcomeGiftReward) + " Coins", {640, 80}, {0, 40});
  Button* claim = ui::MakeButton("ClaimBtn", &panel->GetTransform(), "Claim", {300, 90}, {0, -100});
  Button* close = ui::MakeButton("GiftCloseBtn", &panel->GetTransform(), "X", {80, 80}, {310, 190});
  // Keeps the Button itself and not its object, as the autopilot asks it whether it is
  // interactable before claiming.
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

// Builds the hub from the root down: canvas and keep-alive, then the controllers with their
// values, then the popups as children. Because the popups hang under the kept object, they live on
// with it when another scene loads.
void BuildAdHubScene() {
  Canvas* canvas = ui::MakeCanvas("AdManager", kHubSorting);
  GameObject& hubObject = canvas->GetGameObject();
  hubObject.AddComponent<KeepAlive>();

  // The values are assigned after AddComponent returns, so whatever the component does while being
  // added still sees its own defaults. The same goes for the other controllers below.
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
  // The three lists are matched by position and must stay equally long: the second message
  // promises 200 coins, and the second entries are Coins and 200. The other two messages carry no
  // reward.
  push->LocalNotifications = {"Your squad is waiting, soldier! Jump back in.",
                              "Free coins are waiting for you. Open to collect 200!",
                              "New missions unlocked. Gear up and drop in!"};
  push->RewardTypeList = {NotificationController::RewardType::None, NotificationController::RewardType::Coins,
                          NotificationController::RewardType::None};
  push->RewardCoins = {0, 200, 0};
  hubObject.AddComponent<XMLReader>();
  hubObject.AddComponent<WebViewController>();
  hubObject.AddComponent<PlayServicesController>()->UnlockAchievementsInLvls = kHub.achievementLevels;

  // Siblings created later lie over earlier ones, so this order also decides which popup is on top
  // when two are open; the welcome gift comes last.
  BuildCoinsPopup(&hubObject.GetTransform());
  BuildMoreGamesPanel(&hubObject.GetTransform());
  BuildMenuAdPage(&hubObject.GetTransform());
  BuildRatePage(&hubObject.GetTransform());
  BuildSharePage(&hubObject.GetTransform());
  BuildSocialButtons(&hubObject.GetTransform());
  BuildExitPopUp(&hubObject.GetTransform());
  BuildWelcomeGift(&hubObject.GetTransform());

  // Created as a root object of its own, outside the hub's tree, so the hub's keep-alive does not
  // cover it.
  GameObject::Create("FullScreenController")->AddComponent<FullScreenController>();
}

}  // namespace scenes

// The developer's scenes that exercise the ad and service layer without the game:
// "MenuSample", "LevelSelectionSample", "UpgradeSample", "InGameSample" and
// "AdsCheckPage". No game scene leads into them; they reach each other by name.
#include <string>

#include "ads/samples/adschecksamplepage.h"
#include "ads/samples/adsdisplaycheck.h"
#include "ads/samples/facebookcontroller.h"
#include "ads/samples/ingamesample.h"
#include "ads/samples/levelcompletesample.h"
#include "ads/samples/levelfailsample.h"
#include "ads/samples/levelselectionsample.h"
#include "ads/samples/menusample.h"
#include "ads/samples/prelfpage.h"
#include "ads/samples/session_n_pagenav_countdisplay.h"
#include "ads/samples/upgradesample.h"
#include "ads/servicesettings.h"
#include "scenes/common/uibuild.h"
#include "scenes/game/scenebuilders.h"

using namespace engine;

namespace scenes {

namespace {

// The level row is centred by the literal 3 in BuildLevelSelectionSample, the middle of 1 to 5, so
// another count needs another middle there.
constexpr int kSampleLevels = 5;

// A column of buttons, top down, each calling `fn` of `c`.
template <class C>
struct Column {
  Transform* parent;
  C* c;
  float x;
  // Centre of the next button. Popups start lower, at 60, to leave room for a line of text above.
  float y = 320;
  Button* Add(const std::string& name, void (C::*fn)()) {
    Button* b = ui::MakeButton(name, parent, name, {300, 64}, {x, y});
    // A step of 76 under a height of 64 leaves a gap of 12. Seven buttons from 320 end at -136.
    y -= 76;
    // The listener outlives this Column, which is a local of the builder, so it captures a handle
    // and the method pointer by value and never `this`. If the page is gone when the click comes,
    // the handle gives null and the click does nothing.
    Handle<C> h(c);
    b->onClick.AddListener([h, fn] {
      if (C* p = h.Get()) (p->*fn)();
    });
    return b;
  }
};

Text* CoinsText(Transform* t) { return ui::MakeText("CoinsTxt", t, "", {300, 60}, {480, 400}); }

// Builds a full-screen shade with the component C on it and a 700 by 460 panel inside. C is
// deduced from `out`, through which the caller gets the component to fill in its fields; the
// returned panel is the parent for the popup's texts and buttons.
template <class C>
GameObject* SamplePopup(const char* name, Transform* parent, C** out) {
  GameObject* root = ui::MakeStretch(name, parent);
  ui::MakeImage(*root, {0, 0, 0, 0.6f}, true);
  *out = root->AddComponent<C>();
  // The panel is a child of the shade, so hiding the root hides both, while hiding PopUp leaves
  // the shade and its component active.
  GameObject* panel = ui::MakeRect("PopUp", &root->GetTransform(), {700, 460});
  ui::MakeImage(*panel, {0.2f, 0.2f, 0.25f, 1}, true);
  (*out)->PopUp = panel;
  return panel;
}

// The page component sits on the canvas object itself, so the page and its buttons live and die
// together.
void BuildMenuSample() {
  Transform* t = &ui::MakeCanvas("MenuSample", 0)->GetTransform();
  GameObject::Create("FacebookController")->AddComponent<FacebookController>();
  auto* page = t->GetGameObject().AddComponent<MenuSample>();
  page->CoinsTxt = CoinsText(t);
  // Placed 70 below the coins text, which is 60 high, so the two lines stay 10 apart.
  Text* session = ui::MakeText("SessionCountTxt", t, "", {300, 60}, {480, 330});
  session->GetGameObject().AddComponent<Session_N_PageNav_CountDisplay>()->isSessionNavteCount = true;
  Column<MenuSample> left{t, page, -340};
  left.Add("PlayBtn", &MenuSample::PlayClick);
  left.Add("SampleVideoBtn", &MenuSample::WatchVideoClick);
  left.Add("RewardVideoBtn", &MenuSample::DefaultRewardVideoClick);
  left.Add("LeaderboardBtn", &MenuSample::LeaderboardClick);
  left.Add("AchievementsBtn", &MenuSample::AchievementsClick);
  left.Add("MoreGamesBtn", &MenuSample::MoreGamesClick);
  left.Add("SubmitScoreBtn", &MenuSample::SubmitScoreClick);
  // The columns stand 340 apart and the buttons are 300 wide, which leaves 40 between them. Each
  // column counts its own y, so this one starts again at 320.
  Column<MenuSample> right{t, page, 0};
  right.Add("ShowAdBtn", &MenuSample::ShowAdClick);
  right.Add("IronSourceLoadBtn", &MenuSample::IronSourceLoadClick);
  right.Add("IronSourceShowBtn", &MenuSample::IronSourceShowClick);
  right.Add("IronSourceVideoBtn", &MenuSample::IronSourceVideoClick);
  right.Add("FBLoginBtn", &MenuSample::FBLoginClick);
  right.Add("FBShareBtn", &MenuSample::FBShareClick);
  right.Add("AdCheckBtn", &MenuSample::AdCheckClick);
}

void BuildLevelSelectionSample() {
  Transform* t = &ui::MakeCanvas("LevelSelectionSample", 0)->GetTransform();
  auto* page = t->GetGameObject().AddComponent<LevelSelectionSample>();
  page->CoinsTxt = CoinsText(t);
  Column<LevelSelectionSample> col{t, page, -340};
  col.Add("BackBtn", &LevelSelectionSample::BackClick);
  col.Add("SampleVideoBtn", &LevelSelectionSample::WatchVideoClick);
  // The level buttons are made by hand because Column binds only methods without arguments, and
  // LevelClick needs the level number. The handle guards against a destroyed page, as in Column.
  Handle<LevelSelectionSample> h(page);
  // Levels count from 1. The x centres come out as -280, -140, 0, 140 and 280, so buttons 120 wide
  // stand 20 apart.
  for (int n = 1; n <= kSampleLevels; ++n) {
    Button* b = ui::MakeButton("Level" + std::to_string(n), t, std::to_string(n), {120, 120},
                               {static_cast<float>(n - 3) * 140.0f, 0});
    // `n` is captured by value, since the loop variable changes and is gone by the time of a
    // click.
    b->onClick.AddListener([h, n] {
      if (h) h->LevelClick(n);
    });
  }
}

void BuildUpgradeSample() {
  Transform* t = &ui::MakeCanvas("UpgradeSample", 0)->GetTransform();
  auto* page = t->GetGameObject().AddComponent<UpgradeSample>();
  page->CoinsTxt = CoinsText(t);
  Column<UpgradeSample> col{t, page, -340};
  col.Add("BackBtn", &UpgradeSample::BackClick);
  col.Add("PlayBtn", &UpgradeSample::CarClick);
  col.Add("SampleVideoBtn", &UpgradeSample::WatchVideoClick);
}

// The page component gets a holder of its own under the canvas, so it can be kept asleep without
// switching off the canvas. The three popups are built after it as siblings, each with its own
// component.
void BuildInGameSample() {
  Transform* t = &ui::MakeCanvas("InGameSample", 0)->GetTransform();
  GameObject* holder = GameObject::Create("InGameSample", t);
  holder->SetActive(false);  // its buttons are set before it wakes
  auto* page = holder->AddComponent<InGameSample>();
  page->LvlNo = ui::MakeText("LvlNo", t, "", {300, 60}, {0, 400});
  // These buttons hang under the canvas, not the holder, so the holder's active state doesn't show
  // or hide them.
  Column<InGameSample> col{t, page, -340};
  page->LCBtn = col.Add("LevelCompleteBtn", &InGameSample::LevelCompleteClick);
  page->LFBtn = col.Add("LevelFailBtn", &InGameSample::LevelFailClick);
  // Must stay after the LvlNo, LCBtn and LFBtn assignments, or the component would wake with those
  // fields unset.
  holder->SetActive(true);

  LevelCompleteSample* lc = nullptr;
  Transform* p = &SamplePopup("LevelCompleteSample", t, &lc)->GetTransform();
  lc->CoinsTxt = ui::MakeText("CoinsTxt", p, "", {640, 80}, {0, 150});
  // Starting at 60, the four buttons lie at 60, -16, -92 and -168. The last one ends at -200,
  // inside the panel's lower edge at -230; a fifth would stick out.
  Column<LevelCompleteSample> lcCol{p, lc, 0, 60};
  // The page keeps the button's object here, not the Button component as LCBtn does, so it can
  // address the object as a whole.
  lc->DoubleRewardBtn = &lcCol.Add("DoubleRewardBtn", &LevelCompleteSample::DoubleRewardClick)->GetGameObject();
  lcCol.Add("NextBtn", &LevelCompleteSample::NextClick);
  lcCol.Add("RetryBtn", &LevelCompleteSample::RetryClick);
  lcCol.Add("LCCloseBtn", &LevelCompleteSample::CloseClick);

  LevelFailSample* lf = nullptr;
  Transform* f = &SamplePopup("LevelFailSample", t, &lf)->GetTransform();
  Column<LevelFailSample> lfCol{f, lf, 0, 60};
  lfCol.Add("LFRetryBtn", &LevelFailSample::RetryClick);
  lfCol.Add("LFCloseBtn", &LevelFailSample::CloseClick);

  PreLFPage* pre = nullptr;
  Transform* r = &SamplePopup("PreLFPage", t, &pre)->GetTransform();
  pre->Desc = ui::MakeText("Desc", r, "", {640, 80}, {0, 150});
  Column<PreLFPage> preCol{r, pre, 0, 60};
  // All three buttons are handed to the page as objects, unlike those of the fail popup, which
  // keeps none of its buttons.
  pre->WatchToContinueBtn = &preCol.Add("WatchToContinueBtn", &PreLFPage::WatchToContinueClick)->GetGameObject();
  pre->ContinueBtn = &preCol.Add("ContinueBtn", &PreLFPage::ContinueClick)->GetGameObject();
  pre->CloseBtn = &preCol.Add("PreLFCloseBtn", &PreLFPage::CloseClick)->GetGameObject();
}

void BuildAdsCheckPage() {
  Transform* t = &ui::MakeCanvas("AdsCheckPage", 0)->GetTransform();
  // The checker lives on its own root object, apart from the canvas. Its ids come from
  // ServiceSettings, so a change there reaches this scene too, and they are set before the page
  // component is added.
  auto* check = GameObject::Create("AdsDisplayCheck")->AddComponent<AdsDisplayCheck>();
  check->AdmobAdUnitID = ServiceSettings::kAdmobInterstitialId;
  check->AdmobRewardID = ServiceSettings::kAdmobRewardId;
  check->VireoGameID = ServiceSettings::kVireoGameId;
  auto* page = t->GetGameObject().AddComponent<AdsCheckSamplePage>();
  Column<AdsCheckSamplePage> left{t, page, -340};
  left.Add("AdmobInterstitalLoad", &AdsCheckSamplePage::AdmobInterstitalLoad);
  left.Add("AdmobInterstitialShow", &AdsCheckSamplePage::AdmobInterstitialShow);
  left.Add("AdmobRewardedlLoad", &AdsCheckSamplePage::AdmobRewardedlLoad);
  left.Add("AdmobRewardedShow", &AdsCheckSamplePage::AdmobRewardedShow);
  left.Add("VireoInterstitalShow", &AdsCheckSamplePage::VireoInterstitalShow);
  left.Add("VireoRewardedShow", &AdsCheckSamplePage::VireoRewardedShow);
  Column<AdsCheckSamplePage> right{t, page, 0};
  right.Add("IronSourceInterstitalLoad", &AdsCheckSamplePage::IronSourceInterstitalLoad);
  right.Add("IronSourceInterstitialShow", &AdsCheckSamplePage::IronSourceInterstitialShow);
  right.Add("IronSourceRewardedShow", &AdsCheckSamplePage::IronSourceRewardedShow);
  right.Add("IronSourceValidate", &AdsCheckSamplePage::IronSourceValidate);
  right.Add("BackClick", &AdsCheckSamplePage::BackClick);
}

}  // namespace

// The five indexes, 20 to 24, must stay without a gap: StartGameIn recognises a sample scene by
// comparing names over that range. A sixth scene also needs kSampleScenes raised in
// developerstart.cpp, or it would start without the ad hub. The names must match those the pages
// load by.
void RegisterSampleScenes() {
  SceneManager::Register(kFirstSampleSceneIndex, "MenuSample", BuildMenuSample);
  SceneManager::Register(kFirstSampleSceneIndex + 1, "LevelSelectionSample", BuildLevelSelectionSample);
  SceneManager::Register(kFirstSampleSceneIndex + 2, "UpgradeSample", BuildUpgradeSample);
  SceneManager::Register(kFirstSampleSceneIndex + 3, "InGameSample", BuildInGameSample);
  SceneManager::Register(kFirstSampleSceneIndex + 4, "AdsCheckPage", BuildAdsCheckPage);
}

}  // namespace scenes

// Game services sign-in and reports, the rate, share and social prompts and their coins.
#include "servicesfixture.h"
#include "ads/ratebtnhandler.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"

using namespace engine;
using adstest::ServicesFixture;

namespace {

// Drives the prompts that lead to game services, the store, sharing and social pages, and checks
// what each one leaves behind. Calls enter through the hub or a panel's click method, and scripted
// services record them for comparison. PlayerPrefs flags, such as IsRated or the followed
// networks, decide what is offered next. Coins earned by a prompt can arrive after a delay, so the
// tests read the cash before the click and then step simulated time past two seconds.
class Prompts : public ServicesFixture {
 protected:
  // The follow panel, not shown yet, with its four buttons.
  SocialBtnsController* SocialPanel() {
    GameObject* o = GameObject::Create("Social");
    // Switched off before the component is added, so the search for a button waits until a test
    // shows the panel.
    o->SetActive(false);
    auto* social = o->AddComponent<SocialBtnsController>();
    // Loops over addresses because the handles themselves have to be assigned, not copies of them.
    for (auto* b : {&social->FacebookBtn, &social->YoutubeBtn, &social->TwitterBtn, &social->InstagramBtn})
      *b = GameObject::Create("Btn", &o->GetTransform());
    return social;
  }
};

struct SignInCase {
  const char* name;
  const char* stored;  // "IsGoogleAuthenticate"; null absent
  bool succeeds;
  const char* how;     // what Authenticate was asked
  const char* after;   // the stored flag after the answer
};

TEST_F(Prompts, TheFirstMenuOfARunSignsInInteractivelyUntilOneSignInSucceeded) {
  // A stored "true" makes the sign-in silent and an absent flag makes it interactive; the answer
  // then decides what the flag reads afterwards.
  const SignInCase cases[] = {
      {"never signed in", nullptr, true, "interactive", "true"},
      {"never signed in, refused", nullptr, false, "interactive", "false"},
      {"signed in before", "true", true, "silent", "true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // A run of its own: the store and the services are set as the run starts.
    StartBareHub(engine, "0_AdManager", [&](AdManager& hub) {
      if (c.stored) PlayerPrefs::SetString("IsGoogleAuthenticate", c.stored);
      Services::SetGames(games_ = std::make_shared<ScriptedGameServices>());
      games_->SetSignInSucceeds(c.succeeds);
      hub.GetGameObject().AddComponent<PlayServicesController>();
    });
    AdManager* hub = hub_;
    hub->RunActions(AdManager::PageType::Menu, 1, 0);
    hub->RunActions(AdManager::PageType::Menu, 1, 0);  // once per run
    engine.StepFrames(2, kDt);
    // The whole call list is compared, so a second Authenticate from the repeated menu visit would
    // fail the case.
    const std::vector<ServiceCall> expected = {{"Configure", {"true"}}, {"Activate", {}},
                                               {"SetDefaultLeaderboard", {ServiceSettings::kLeaderboardId}},
                                               {"Authenticate", {c.how}}};
    EXPECT_EQ(games_->Calls(), expected);
    // With this default, the refused case passes whether the flag was stored as "false" or not
    // stored at all.
    EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate", "false"), c.after);
  }
}

TEST_F(Prompts, AchievementsComeFromTheLevelsFirstPositionAndOnlyWhenSignedIn) {
  BuildServicesHub();
  hub_->RunActions(AdManager::PageType::LC, 2, 900);  // signed out: nothing reported
  hub_->ShowLeaderBoards();                           // signed out: a sign-in instead
  Step(2);
  ASSERT_TRUE(games_->IsAuthenticated());
  // Level 2 reports achievement 0 and its score, level 6 reports achievement 3 but no score
  // because it is 0, and level 3 reports a score alone.
  for (int level : {2, 6, 3}) hub_->RunActions(AdManager::PageType::LC, level, level == 6 ? 0 : 700);
  hub_->ShowLeaderBoards();
  hub_->ShowAchievements();
  const std::vector<ServiceCall> expected = {
      {"Configure", {"true"}},
      {"Activate", {}},
      {"SetDefaultLeaderboard", {ServiceSettings::kLeaderboardId}},
      {"Authenticate", {"interactive"}},
      {"ReportProgress", {ServiceSettings::kAchievementIds[0], "100"}},
      {"ReportScore", {"700", ServiceSettings::kLeaderboardId}},
      {"ReportProgress", {ServiceSettings::kAchievementIds[3], "100"}},
      {"ReportScore", {"700", ServiceSettings::kLeaderboardId}},
      {"ShowLeaderboardUI", {}},
      {"ShowAchievementsUI", {}},
  };
  EXPECT_EQ(games_->Calls(), expected);
  // A level listed past the tenth achievement earns none.
  games_ctl_->UnlockAchievementsInLvls.assign(11, 0);
  // Level 11 stands at index 10 alone, one past the tenth achievement's index 9, so the report
  // count stays at the 2 from above.
  games_ctl_->UnlockAchievementsInLvls[10] = 11;
  hub_->UnlockAchievements(11);
  EXPECT_EQ(games_->CallCount("ReportProgress"), 2);
}

TEST_F(Prompts, StarsLightUpToTheTapAndFourOrMoreLeadToTheStoreAndCoinsTwoSecondsLater) {
  BuildServicesHub([](AdManager& hub) { hub.RateCoins = 100; });
  hub_->ShowRatePopUp();
  ASSERT_TRUE(rate_->GetGameObject().ActiveSelf());
  auto lit = [&] {
    int n = 0;
    for (auto& s : rate_->FillStars) n += s->ActiveSelf() ? 1 : 0;
    return n;
  };
  // Going from 5 to 2 shows that stars above the latest tap go dark again. Two stars offer the
  // thank-you button, and four bring up the rate button.
  rate_->StarClick(5);
  rate_->StarClick(2);
  EXPECT_EQ(lit(), 2);
  EXPECT_TRUE(rate_->ThankYouBtn->ActiveSelf());
  EXPECT_FALSE(rate_->RateBtn->ActiveSelf());
  rate_->StarClick(4);
  EXPECT_TRUE(rate_->RateBtn->ActiveSelf());
  const int cash = Cash();
  rate_->RateClick();
  EXPECT_FALSE(rate_->GetGameObject().ActiveSelf());
  EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
  EXPECT_EQ(device_->OpenedUrls(), std::vector<std::string>{"market://details?id=" + Device::ApplicationIdentifier()});
  // The waits add up to 1.9 and then 2.1 seconds, one on each side of the two-second delay.
  StepSeconds(1.9);
  EXPECT_FALSE(PopupShowing());
  StepSeconds(0.2);
  EXPECT_TRUE(PopupShowing());
  EXPECT_EQ(Cash(), cash + 100);
}

TEST_F(Prompts, ThankYouClosesWithoutCoinsAndTheRateButtonStopsTakingTaps) {
  BuildServicesHub([](AdManager& hub) { hub.RateCoins = 100; });
  GameObject* b = GameObject::Create("RateButton");
  b->AddComponent<Button>();
  b->AddComponent<RateBtnHandler>();
  Step();
  ASSERT_TRUE(b->GetComponent<Button>()->IsInteractable());
  // The tap goes through onClick, so the panel opening also shows that the handler has attached
  // itself to the button.
  b->GetComponent<Button>()->onClick.Invoke();
  ASSERT_TRUE(rate_->GetGameObject().ActiveSelf());
  rate_->ThankYouClick();
  // Three seconds outlast the delay of the rate coins, so a late payment would show up here.
  StepSeconds(3);
  EXPECT_FALSE(PopupShowing());
  EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
  EXPECT_FALSE(b->GetComponent<Button>()->IsInteractable());
  EXPECT_FALSE(hub_->CheckAndDisplayPopUp(3));
}

TEST_F(Prompts, SharingPostsTheShareLinkAndPaysTheShareCoins) {
  BuildServicesHub([](AdManager& hub) {
    hub.ShareCoins = 250;
    hub.ShareDesc = "Tell a friend";
    hub.ShareUrl = "https://share.example/iq";
  });
  // The text has to exist before ShowSharePopUp, which writes ShareDesc into it.
  share_->Desc = GameObject::Create("Desc", &share_->GetGameObject().GetTransform())->AddComponent<Text>();
  hub_->ShowSharePopUp();
  EXPECT_EQ(share_->Desc->GetText(), "Tell a friend");
  const int cash = Cash();
  share_->ShareClick();
  EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
  EXPECT_EQ(web_->Calls().back(), (ServiceCall{"FBShare", {"https://share.example/iq"}}));
  StepSeconds(2.1);
  EXPECT_EQ(Cash(), cash + 250);
}

struct SocialCase {
  const char* name;
  int stored;                   // "ScocialBtnType"
  std::vector<bool> used;       // Facebook, Youtube, Twitter, Instagram
  int shown;                    // -1 none
  int storedAfter;
};

TEST_F(Prompts, TheSocialPanelOffersTheNextNetworkNotYetFollowed) {
  // The search starts at the stored index, wraps round, and stores the index after the one shown.
  // From 2 with just Youtube free it passes 2, 3 and 0, stops at 1 and stores 2. A stored 4 or 99
  // starts at 0, and when nothing is free the stored index stays as it was.
  const SocialCase cases[] = {
      {"twitter followed", 2, {false, false, true, false}, 3, 4},
      {"a stored 4", 4, {false, false, true, false}, 0, 1},
      {"all followed", 2, {true, true, true, true}, -1, 2},
      {"only youtube left", 2, {true, false, true, true}, 1, 2},
      {"a stored index out of range", 99, {false, false, false, false}, 0, 1},
  };
  // Same order as the buttons and the used list, since one index is applied to all three.
  const char* flags[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
  BuildServicesHub();
  SocialBtnsController* social = SocialPanel();
  GameObject* o = &social->GetGameObject();
  const Handle<GameObject> buttons[] = {social->FacebookBtn, social->YoutubeBtn, social->TwitterBtn, social->InstagramBtn};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("ScocialBtnType", c.stored);
    for (size_t i = 0; i < 4; ++i) PlayerPrefs::SetString(flags[i], c.used[i] ? "true" : "false");
    // The panel may still be active from the previous case, and showing it again counts only if it
    // was hidden first.
    o->SetActive(false);
    o->SetActive(true);  // each showing searches
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->ActiveSelf(), i == c.shown) << i;
    EXPECT_EQ(social->IsFoundPossibility, c.shown >= 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), c.storedAfter);
  }
}

TEST_F(Prompts, AFollowOpensThePageStoresItsFlagPaysAndOffersTheNextNetwork) {
  BuildServicesHub();
  SocialBtnsController* social = SocialPanel();
  GameObject* o = &social->GetGameObject();
  social->FBRewardCoins = 300;
  hub_->ShowSocialBtns();
  ASSERT_TRUE(social->FacebookBtn->ActiveSelf());
  const int cash = Cash();
  // The flag is stored and Youtube replaces Facebook at once, before time is stepped for the 300
  // coins.
  social->FacebookBtnClick();
  EXPECT_EQ(device_->OpenedUrls(), std::vector<std::string>{ServiceSettings::kFacebookPage});
  EXPECT_EQ(PlayerPrefs::GetString("FacebookUsed"), "true");
  EXPECT_TRUE(social->YoutubeBtn->ActiveSelf());
  EXPECT_FALSE(social->FacebookBtn->ActiveSelf());
  StepSeconds(2.1);
  EXPECT_EQ(Cash(), cash + 300);
  hub_->HideSocialBtns();
  EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace

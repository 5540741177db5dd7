// Page reports: what each page type schedules or prefetches under the page switches.
#include <cmath>

#include "adsfixture.h"

using namespace engine;
using adstest::AdsFixture;
using adstest::PeerProbe;
using Page = AdManager::PageType;

namespace {

class PageReports : public AdsFixture {};

// A switch counts as on only when its slot holds its own position counted from 1. {0, 2, 0, 0, 0,
// 0} turns the second slot on, while {4, 4, 4, 3, 4, 4} has no slot holding its own number and so
// schedules nothing.
struct ReportCase {
  const char* name;
  Page page;
  std::vector<int> adInPages;
  float showAdDelay;  // 0: no ad scheduled
  bool interstitialPrefetched;
  bool videoPrefetched;
};

TEST_F(PageReports, EachPageSchedulesAndPrefetchesByItsSwitches) {
  // Slots 1, 4 and 6 are on. That is enough for the level complete and failed ads, and for the
  // in-game interstitial prefetch, but not for the selection pages or the resume offer, whose
  // slots hold 0.
  const std::vector<int> defaults{1, 0, 0, 4, 0, 6};
  const std::vector<int> off{0, 0, 0, 0, 0, 0};
  // Each page waits its own delay: level complete 1 s, failed 2 s, resume offer 3 s, selection pages 4 s.
  const ReportCase cases[] = {
      {"menu, defaults", Page::Menu, defaults, 0, false, true},
      {"menu, level selection on", Page::Menu, {0, 2, 0, 0, 0, 0}, 0, true, true},
      {"menu, gun shop on", Page::Menu, {0, 0, 3, 0, 0, 0}, 0, true, true},
      {"level selection, defaults", Page::LvlSelection, defaults, 0, false, true},
      {"level selection, on", Page::LvlSelection, {0, 2, 0, 0, 0, 0}, 4, false, true},
      {"gun shop, defaults", Page::Upgrade, defaults, 0, false, true},
      {"gun shop, on", Page::Upgrade, {0, 0, 3, 0, 0, 0}, 4, false, true},
      {"in game, defaults", Page::InGame, defaults, 0, true, true},
      {"in game, resume offer only", Page::InGame, {0, 0, 0, 0, 5, 0}, 0, true, true},
      {"in game, all off", Page::InGame, off, 0, false, true},
      {"level complete, defaults", Page::LC, defaults, 1, false, false},
      {"level complete, all off", Page::LC, off, 0, false, false},
      {"level failed, defaults", Page::LF, defaults, 2, false, false},
      {"resume offer, defaults", Page::PreLF, defaults, 0, false, false},
      {"resume offer, on", Page::PreLF, {0, 0, 0, 0, 5, 0}, 3, false, false},
      {"wrong values are off", Page::LC, {4, 4, 4, 3, 4, 4}, 0, false, false},
      {"a short list", Page::LF, {1}, 0, false, false},
  };
  // Every row builds its own engine and hub, so an ad left pending by one row cannot be taken for
  // the next row's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // The four delays all differ, so a page that waits by another page's delay fails the timing
    // check below.
    StartBareHub(engine, "0_AdManager", [&](AdManager& hub) {
      hub.AdInPages = c.adInPages;
      hub.LcAdDelay = 1.0f;
      hub.LfAdDelay = 2.0f;
      hub.PreLfAdDelay = 3.0f;
      hub.LsAdDelay = 4.0f;
    });
    hub_->RunActions(c.page, 1, 0);
    EXPECT_EQ(hub_->IsInvoking("ShowAd"), c.showAdDelay > 0);
    // Rotation {1, 2, 3} starts on IronSource: a prefetch loads its interstitial.
    EXPECT_EQ(iron_->CallCount("Load", AdFormat::Interstitial), c.interstitialPrefetched ? 1 : 0);
    EXPECT_EQ(admob_->CallCount("Load", AdFormat::Rewarded), c.videoPrefetched ? 1 : 0);
    if (c.showAdDelay > 0) {
      // The two steps bracket the due time. For a 1 s delay the ad is still pending at 0.9 s and
      // gone from the queue at 1.1 s. Rounding matters because the float division can land just
      // under a whole frame count, and a plain cast would then lose a frame.
      engine.StepFrames(static_cast<int>(std::lround((c.showAdDelay - 0.1f) / kDt)), kDt);
      EXPECT_TRUE(hub_->IsInvoking("ShowAd"));
      engine.StepFrames(static_cast<int>(std::lround(0.2f / kDt)), kDt);
      EXPECT_FALSE(hub_->IsInvoking("ShowAd"));
    }
  }
}

// The value 9 matches no page, and IsInvoking without a name covers every pending call, so nothing
// at all may be scheduled.
TEST_F(PageReports, APageTypeOutsideTheListIsOnlyLogged) {
  BuildHub();
  hub_->RunActions(static_cast<Page>(9), 1, 0);
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=Unknown"));
  EXPECT_FALSE(hub_->IsInvoking());
}

TEST_F(PageReports, ReportsAreLoggedByName) {
  BuildHub();
  hub_->RunActions(Page::Upgrade, 1, 0);
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=Upgrade"));
}

// A score of 0 is not submitted, though the achievement check still runs. With 2500 the score must
// be the last recorded call, which also fixes the order: achievement first, score second.
TEST_F(PageReports, LevelCompleteReportsTheAchievementAndOnlyAScoreAboveZero) {
  BuildHub();
  AddPeer(HubPeer::PlayServices);
  hub_->RunActions(Page::LC, 4, 0);
  EXPECT_EQ(PeerProbe::Count("Check_UnlockAchievement"), 1);
  EXPECT_EQ(PeerProbe::Count("SubmitScoreToLB"), 0);
  hub_->RunActions(Page::LC, 5, 2500);
  EXPECT_EQ(PeerProbe::calls.back(), (std::pair<std::string, int>{"SubmitScoreToLB", 2500}));
}

// No peer is added, so each of these calls runs without its target. They must get through without
// an error line in the log.
TEST_F(PageReports, ForwardsWithoutTheirTargetDoNothing) {
  BuildHub();
  hub_->RunActions(Page::Menu, 1, 0);
  hub_->ShowLeaderBoards();
  hub_->ShowAchievements();
  hub_->SubmitScore(10);
  hub_->ShowMoreGames();
  hub_->ShowRatePopUp();
  hub_->ShowSharePopUp();
  hub_->ShowSocialBtns();
  hub_->HideLCMoreGames();
  hub_->GoToPush();
  for (const auto& line : log_.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The whole call list is compared, so a second sign-in request or any other peer call would fail
// here too.
TEST_F(PageReports, TheMenuAsksForSignInWhenGameServicesArePresent) {
  BuildHub();
  AddPeer(HubPeer::PlayServices);
  hub_->RunActions(Page::Menu, 1, 0);
  EXPECT_EQ(PeerProbe::calls, (std::vector<std::pair<std::string, int>>{{"CheckAutoSignIn", 0}}));
}

// rated and shared set the stored flags before the hub starts; rate and share are the prompts
// expected afterwards.
struct PromptCase {
  const char* name;
  bool online;
  int level;
  bool rated, shared;
  bool rate, share;
};

// Level 3 is in both lists and opens the rating prompt. Once the game is rated, the same level
// falls through to sharing. Level 5 is only in the sharing list, so after a share it opens
// nothing.
TEST_F(PageReports, LevelCompleteOpensAtMostOnePromptAndRatingWins) {
  const PromptCase cases[] = {
      {"in both lists", true, 3, false, false, true, false},
      {"rated already", true, 3, true, false, false, true},
      {"share level", true, 5, false, false, false, true},
      {"shared already", true, 5, false, true, false, false},
      {"no prompt level", true, 4, false, false, false, false},
      {"offline", false, 3, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes before the flags are stored; otherwise the IsRated value of the second row
    // would still hold in the third, which expects an unrated game.
    ResetGameState();
    UseDevice(DeviceFacts{.reachability = c.online ? NetworkReachability::ViaCarrier : NetworkReachability::NotReachable});
    if (c.rated) PlayerPrefs::SetString("IsRated", "true");
    if (c.shared) PlayerPrefs::SetString("IsFBShared", "true");
    Engine engine;
    SceneManager::Register(0, "0_AdManager", [&] {
      hub_ = GameObject::Create("Hub")->AddComponent<AdManager>();
      hub_->RatingPopInLevels = {3, 8};
      hub_->SharingPopInLevels = {3, 5};
    });
    SceneManager::LoadScene(0);
    engine.StepFrames(2, kDt);
    // The return value tells whether a prompt was chosen. The prompt itself is only scheduled at
    // this point, hence the checks on pending calls.
    EXPECT_EQ(hub_->CheckAndDisplayPopUp(c.level), c.rate || c.share);
    EXPECT_EQ(hub_->IsInvoking("ShowRatePopUp"), c.rate);
    EXPECT_EQ(hub_->IsInvoking("ShowSharePopUp"), c.share);
  }
}

// With a 1 s delay nothing has opened at 0.9 s, and exactly one prompt has opened at 1.1 s.
TEST_F(PageReports, ThePromptOpensAfterTheConfiguredDelay) {
  BuildHub([](AdManager& h) {
    h.RatingPopInLevels = {2};
    h.PopUpDelayTime = 1.0f;
  });
  AddPeer(HubPeer::RatePage);
  hub_->RunActions(Page::LC, 2, 0);
  StepSeconds(0.9);
  EXPECT_EQ(PeerProbe::Count("Open"), 0);
  StepSeconds(0.2);
  EXPECT_EQ(PeerProbe::Count("Open"), 1);
}

// The same hub is used before and after the web view peer is added, so the target must be looked
// up when the toast is shown and not fixed at start-up.
TEST_F(PageReports, ToastsGoToTheWebViewWhenItIsThereAndToTheLogOtherwise) {
  BuildHub();
  hub_->ShowToast("hello");
  EXPECT_TRUE(log_.Contains("Toast: hello"));
  AddPeer(HubPeer::WebView);
  hub_->ShowToast("again");
  EXPECT_EQ(PeerProbe::Count("ShowToastMsg:again"), 1);
}

}  // namespace

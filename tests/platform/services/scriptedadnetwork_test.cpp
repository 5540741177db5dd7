/*
 * Takes ScriptedAdNetwork through requesting, loading and showing ads. Loads and reward answers
 * arrive on later frames, so the tests set the script (delay, fill, failing), make the call, Step,
 * and then read readiness, show counts and the reward flag. A show needs a loaded ad and uses it
 * up, which is why the order of request, step and show decides the outcome.
 */
#include "platform/services/scriptedadnetwork.h"

#include <optional>
#include <thread>

#include "servicesfixture.h"

namespace engine {
namespace {

class ScriptedAds : public testing::ServicesFixture {
 protected:
  // Services and ads_ share one object: the tests call it through the interface and set its script
  // through the concrete type.
  ScriptedAds() {
    ads_ = std::make_shared<ScriptedAdNetwork>();
    Services::SetAds(ads_);
  }
  std::shared_ptr<ScriptedAdNetwork> ads_;
};

TEST_F(ScriptedAds, RewardedCallbackComesOnTheMainThreadAfterNFrames) {
  ads_->SetDelayFrames(3);
  ads_->Initialize("app-1");
  Services::Ads()->RequestRewardedVideo();
  // With a delay of 3, the load is still pending after two frames and ready after the third.
  Step(2);
  EXPECT_FALSE(Services::Ads()->IsRewardedReady());
  Step();
  ASSERT_TRUE(Services::Ads()->IsRewardedReady());

  std::optional<bool> rewarded;
  std::thread::id calledOn;
  uint64_t calledInFrame = 0;
  const uint64_t shownIn = Frame();
  Services::Ads()->ShowRewardedVideo([&](bool r) {
    rewarded = r;
    calledOn = std::this_thread::get_id();
    calledInFrame = Time::FrameCount();
  });
  EXPECT_FALSE(rewarded.has_value());
  // The ad is spent at the moment of the call, three frames before the reward callback comes.
  EXPECT_FALSE(Services::Ads()->IsRewardedReady());
  Step(2);
  EXPECT_FALSE(rewarded.has_value());
  Step();
  ASSERT_TRUE(rewarded.has_value());
  EXPECT_TRUE(*rewarded);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(calledInFrame, shownIn + 3);
  EXPECT_EQ(ads_->ShowCount(AdKind::Rewarded), 1);
}

// The ready flag is expected of both kinds after one step. The rewarded flag is the value the
// callback must carry, and it also says whether the interstitial counts as shown.
struct ScriptCase {
  const char* name;
  bool initialize;
  bool fill;
  bool failingAtRequest;
  bool failingAtShow;
  bool ready;
  bool rewarded;
};

TEST_F(ScriptedAds, TheScriptDecidesLoadsAndRewards) {
  const ScriptCase cases[] = {
      {"fill", true, true, false, false, true, true},
      {"no fill", true, false, false, false, false, false},
      {"failing network", true, true, true, true, false, false},
      {"fails between load and show", true, true, false, true, true, false},
      {"not initialized", false, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ads = std::make_shared<ScriptedAdNetwork>();
    if (c.initialize) ads->Initialize("app");
    ads->SetFill(AdKind::Rewarded, c.fill);
    ads->SetFill(AdKind::Interstitial, c.fill);
    ads->SetFailing(c.failingAtRequest);
    ads->RequestRewardedVideo();
    ads->RequestInterstitial();
    Step();
    EXPECT_EQ(ads->IsRewardedReady(), c.ready);
    EXPECT_EQ(ads->IsInterstitialReady(), c.ready);

    // In the row "fails between load and show" failing turns from false to true here, so the ad is
    // ready and yet the reward is false and the show count stays 0.
    ads->SetFailing(c.failingAtShow);
    std::optional<bool> rewarded;
    ads->ShowRewardedVideo([&](bool r) { rewarded = r; });
    ads->ShowInterstitial();
    Step();
    // The callback must come even when there was no ad to play, carrying false; silence would
    // leave the caller waiting.
    ASSERT_TRUE(rewarded.has_value());
    EXPECT_EQ(*rewarded, c.rewarded);
    EXPECT_EQ(ads->ShowCount(AdKind::Interstitial), c.rewarded ? 1 : 0);
    EXPECT_FALSE(ads->IsRewardedReady());
    EXPECT_FALSE(ads->IsInterstitialReady());
  }
}

TEST_F(ScriptedAds, FillIsPerKind) {
  ads_->Initialize("app");
  ads_->SetFill(AdKind::Interstitial, false);
  ads_->RequestInterstitial();
  ads_->RequestRewardedVideo();
  Step();
  EXPECT_FALSE(ads_->IsInterstitialReady());
  EXPECT_TRUE(ads_->IsRewardedReady());
}

TEST_F(ScriptedAds, RepeatedRequestsLoadOneAd) {
  ads_->Initialize("app");
  ads_->RequestRewardedVideo();
  ads_->RequestRewardedVideo();
  Step();
  ads_->RequestRewardedVideo();
  EXPECT_EQ(ads_->RequestCount(AdKind::Rewarded), 3);
  int calls = 0;
  // The sum tells the answers apart: true adds 1 and false adds 100, so 101 means one of each,
  // while 2 would mean both were rewarded and 200 neither.
  ads_->ShowRewardedVideo([&](bool r) { calls += r ? 1 : 100; });
  ads_->ShowRewardedVideo([&](bool r) { calls += r ? 1 : 100; });
  Step();
  EXPECT_EQ(calls, 101);  // one ad, two shows: the second has nothing to play
}

TEST_F(ScriptedAds, BannerShowsOnlyOnceLoaded) {
  ads_->Initialize("app");
  ads_->ShowBanner();
  EXPECT_FALSE(ads_->IsBannerShown());
  ads_->RequestBanner();
  Step();
  ads_->ShowBanner();
  ads_->ShowBanner();
  EXPECT_TRUE(ads_->IsBannerShown());
  // Of three ShowBanner calls one counts: the first came before the load, and the last found the
  // banner already up.
  EXPECT_EQ(ads_->ShowCount(AdKind::Banner), 1);
  ads_->HideBanner();
  EXPECT_FALSE(ads_->IsBannerShown());
}

TEST_F(ScriptedAds, AProviderReplacedBeforeItsCallbackIsSilent) {
  ads_->Initialize("app");
  bool called = false;
  ads_->ShowRewardedVideo([&](bool) { called = true; });
  // Services and the fixture each hold a reference, so both must let go before the network is
  // destroyed with its callback still pending.
  Services::SetAds(nullptr);
  ads_.reset();
  Step();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine

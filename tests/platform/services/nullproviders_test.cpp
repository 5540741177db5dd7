/*
 * Calls the ad, push, game and web view services with no scripted provider installed and checks
 * that nothing comes back. The callbacks handed in share one counter, so a single one firing is
 * enough to fail the test. A second test passes null to the setters and uses dynamic_cast to see
 * that the getters then return the null implementations.
 */
#include <gtest/gtest.h>

#include "platform/services/nulladnetwork.h"
#include "platform/services/nullgameservices.h"
#include "platform/services/nullpushservice.h"
#include "platform/services/nullwebviewbridge.h"
#include "servicesfixture.h"

namespace engine {
namespace {

class NullProviders : public testing::ServicesFixture {};

TEST_F(NullProviders, EveryCallDoesNothingAndNoCallbackEverComes) {
  int callbacks = 0;
  auto ads = Services::Ads();
  ads->Initialize("app");
  ads->RequestInterstitial();
  ads->RequestRewardedVideo();
  ads->RequestBanner();
  ads->ShowInterstitial();
  ads->ShowRewardedVideo([&](bool) { ++callbacks; });
  // A null callback has to be accepted just like a real one, here and in the Authenticate and
  // SetCallback calls below.
  ads->ShowRewardedVideo(nullptr);
  ads->ShowBanner();
  ads->HideBanner();

  auto push = Services::Push();
  auto count = [&](const nlohmann::json&) { ++callbacks; };
  push->StartInit("app", count, count);
  push->IdsAvailable([&](const PushIds&) { ++callbacks; });
  push->PostNotification({{"contents", {{"en", "x"}}}}, count, count);
  push->ClearNotifications();

  auto games = Services::Games();
  games->Authenticate(false, [&](bool) { ++callbacks; });
  games->Authenticate(true, nullptr);
  games->ReportScore(10, "board", [&](bool) { ++callbacks; });
  games->ReportProgress("first", 100, [&](bool) { ++callbacks; });
  games->ShowLeaderboardUI();
  games->ShowAchievementsUI();

  auto web = Services::WebView();
  web->SetCallback("onLoaded", [&](const WebViewBridge::Args&) { ++callbacks; });
  web->CallStatic("open", {"https://example.com"});
  web->SetCallback("onLoaded", nullptr);

  // A provider that put off its answers would call back during a later frame, so the counter is
  // read after five frames and not straight after the calls.
  Step(5);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(ads->IsInterstitialReady());
  EXPECT_FALSE(ads->IsRewardedReady());
  EXPECT_FALSE(games->IsAuthenticated());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(NullProviders, SettingNullPutsTheNullProviderBack) {
  Services::SetAds(nullptr);
  Services::SetPush(nullptr);
  Services::SetGames(nullptr);
  Services::SetWebView(nullptr);
  Services::SetDevice(nullptr);
  EXPECT_NE(dynamic_cast<NullAdNetwork*>(Services::Ads().get()), nullptr);
  EXPECT_NE(dynamic_cast<NullPushService*>(Services::Push().get()), nullptr);
  EXPECT_NE(dynamic_cast<NullGameServices*>(Services::Games().get()), nullptr);
  EXPECT_NE(dynamic_cast<NullWebViewBridge*>(Services::WebView().get()), nullptr);
  // For the device the test asks for a non-null pointer, not for a particular class.
  EXPECT_TRUE(Services::Device());
}

}  // namespace
}  // namespace engine

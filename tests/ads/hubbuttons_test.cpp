// The small button components a scene wires to a plain button: a tap reaches the hub's
// share, follow, leaderboard and achievement operations, with the button's own reward.
#include <functional>

#include "servicesfixture.h"
#include "ads/fbsharehandler.h"
#include "ads/fblikehandler.h"
#include "ads/instagramfollowhandler.h"
#include "ads/showachhandler.h"
#include "ads/showlbhandler.h"
#include "ads/twitterfollowhandler.h"
#include "ads/youtubesubscribehandler.h"
#include "platform/ui/button.h"

using namespace engine;
using adstest::ServicesFixture;

namespace {

// Each test builds the hub first and wires its buttons afterwards, so a handler finds the hub's
// services in place when it wakes.
class HubButtons : public ServicesFixture {
 protected:
  // A plain button carrying handler H with `coins`, past its first frame.
  template <class H>
  Button* Wire(int coins) {
    GameObject* o = GameObject::Create("Btn");
    auto* button = o->AddComponent<Button>();
    H* handler = o->AddComponent<H>();
    // Handlers without a RewardCoins member compile here too, and their coins argument is then
    // ignored. The test works only because the type depends on H; outside a template a missing
    // member would be a compile error.
    if constexpr (requires { handler->RewardCoins; }) handler->RewardCoins = coins;
    // The handler's first frame has to pass before a test taps the button.
    Step();
    return button;
  }
};

TEST_F(HubButtons, EachFollowButtonOpensItsPageStoresItsFlagAndPaysItsReward) {
  struct Case {
    const char* name;
    std::function<Button*(int)> wire;
    const char* page;
    const char* flag;
    int coins;
  };
  const Case cases[] = {
      {"like", [this](int c) { return Wire<FBLikeHandler>(c); }, ServiceSettings::kFacebookPage,
       "FacebookUsed", 50},
      {"subscribe", [this](int c) { return Wire<YoutubeSubscribeHandler>(c); },
       ServiceSettings::kYoutubeChannel, "YoutubeUsed", 60},
      {"twitter", [this](int c) { return Wire<TwitterFollowHandler>(c); }, ServiceSettings::kTwitterPage,
       "TwitterUsed", 70},
      {"instagram", [this](int c) { return Wire<InstagramFollowHandler>(c); },
       ServiceSettings::kInstagramPage, "InstagramUsed", 0},
  };
  BuildServicesHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* button = c.wire(c.coins);
    // Cash and opened pages add up over the cases, so each case measures its own difference.
    const int cash = Cash();
    const size_t opened = device_->OpenedUrls().size();
    button->onClick.Invoke();
    ASSERT_EQ(device_->OpenedUrls().size(), opened + 1);
    EXPECT_EQ(device_->OpenedUrls().back(), c.page);
    EXPECT_EQ(PlayerPrefs::GetString(c.flag), "true");
    // The page opens and the flag is stored at the tap, but the coins come later: none after 1.9
    // s, the full reward by 2.1 s. The Instagram case pays 0, so its cash stays the same
    // throughout.
    StepSeconds(1.9);
    EXPECT_EQ(Cash(), cash);
    StepSeconds(0.2);
    EXPECT_EQ(Cash(), cash + c.coins);
  }
}

TEST_F(HubButtons, TheShareButtonPostsTheShareLinkAndPaysItsReward) {
  BuildServicesHub([](AdManager& hub) { hub.ShareUrl = "https://share.example/iq"; });
  Button* button = Wire<FBShareHandler>(120);
  const int cash = Cash();
  button->onClick.Invoke();
  // The share link comes from the hub's ShareUrl, not from the button.
  EXPECT_EQ(web_->Calls().back(), (ServiceCall{"FBShare", {"https://share.example/iq"}}));
  StepSeconds(2.1);
  EXPECT_EQ(Cash(), cash + 120);
}

// Signed out, a tap signs in and shows nothing; signed in, it shows its screen.
TEST_F(HubButtons, TheLeaderboardAndAchievementButtonsShowTheirScreensOnceSignedIn) {
  BuildServicesHub();
  Button* board = Wire<ShowLBHandler>(0);
  Button* achievements = Wire<ShowAchHandler>(0);
  board->onClick.Invoke();
  // Signing in takes frames to finish. The tap that started it is used up and is not replayed as a
  // leaderboard request afterwards.
  Step(2);
  ASSERT_TRUE(games_->IsAuthenticated());
  EXPECT_EQ(games_->CallCount("ShowLeaderboardUI"), 0);
  board->onClick.Invoke();
  achievements->onClick.Invoke();
  achievements->onClick.Invoke();
  EXPECT_EQ(games_->CallCount("ShowLeaderboardUI"), 1);
  EXPECT_EQ(games_->CallCount("ShowAchievementsUI"), 2);
  // Four taps lead to one sign-in, because the later three find the player signed in.
  EXPECT_EQ(games_->CallCount("Authenticate"), 1);
}

}  // namespace

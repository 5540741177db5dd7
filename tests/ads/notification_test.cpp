// The reminder schedule over an injected clock, the payload, the post chain and the
// coins of an opened reminder.
#include "servicesfixture.h"

using namespace engine;
using namespace std::chrono;
using adstest::ServicesFixture;

namespace {

// Simulates starts of the game at chosen times and checks which reminders are posted, stored,
// delivered and paid for when opened. A start moves the injected clock, swaps in a new scripted
// push service and builds a new engine, while PlayerPrefs carries the stored reminder time from
// one start to the next. Expected times are offsets from kT, 1 December 2026 at 09:00, so they do
// not depend on the day the tests run.
const WallClock::TimePoint kT = sys_days{year{2026} / 12 / 1} + hours{9};

class Reminders : public ServicesFixture {
 protected:
  // The callback reads now_ at each call, so assigning now_ moves the time for an engine that is
  // already running too.
  Reminders() { WallClock::Set([this] { return now_; }); }

  // One start of the game at `at`: a fresh run on the same store, push started as the
  // category feed would start it.
  void StartAt(WallClock::TimePoint at, std::function<void(NotificationController&)> configure = {}) {
    // Each start gets its own push service, so Posted() holds just the posts of the latest start
    // and an empty list means that start posted nothing.
    now_ = at;
    Services::SetPush(push_ = std::make_shared<ScriptedPushService>());
    push_->SetIds(ids_);
    push_->SetPostsFail(postsFail_);
    runs_.push_back(std::make_unique<Engine>());
    SceneManager::Register(0, "0_AdManager", [this, configure] {
      GameObject* o = GameObject::Create("Hub");
      hub_ = o->AddComponent<AdManager>();
      hub_->Game_Category = AdManager::GameCategory::Tapping;
      callbacks_ = o->AddComponent<CallbacksController>();
      controller_ = o->AddComponent<NotificationController>();
      // The three lists are parallel: reminder 1 has the text "one", the type Coins and 200 coins,
      // while 0 and 2 pay nothing.
      controller_->LocalNotifications = {"zero", "one", "two"};
      controller_->RewardTypeList = {NotificationController::RewardType::None, NotificationController::RewardType::Coins,
                                     NotificationController::RewardType::None};
      controller_->RewardCoins = {0, 200, 0};
      if (configure) configure(*controller_);
    });
    SceneManager::Register(1, "1_Loader", [] {});
    SceneManager::LoadScene(0);
    runs_.back()->StepFrames(2, kDt);
    // controller_ is assigned while the scene is built, so this call has to follow the load and
    // the first frames.
    controller_->initOneSignalLocally();
    runs_.back()->StepFrames(6, kDt);
  }
  std::string Stored() const { return PlayerPrefs::GetString("NotificationTime", ""); }
  std::vector<std::string> SendAfters() const {
    std::vector<std::string> out;
    for (const auto& p : push_->Posted()) out.push_back(p["send_after"]);
    return out;
  }

  WallClock::TimePoint now_ = kT;
  // The second value is the push token; with an empty one the controller posts nothing.
  PushIds ids_{"local-user-1", "local-token-1"};
  bool postsFail_ = false;
  std::vector<std::unique_ptr<Engine>> runs_;
  NotificationController* controller_ = nullptr;
};

// A stored time still ahead is kept, and one that has passed is replaced by a post 48 hours from
// the current time. The third start, at kT+60, therefore posts for 60 + 48 = kT+108.
TEST_F(Reminders, OneReminderIsKeptPendingAcrossStartsOnTheClock) {
  const std::string builtIn = ServiceSettings::kPushAppIds[static_cast<size_t>(AdManager::GameCategory::Tapping)];
  StartAt(kT);
  EXPECT_EQ(push_->AppId(), builtIn);
  EXPECT_EQ(SendAfters(), std::vector<std::string>{WallClock::ToText(kT + hours{48})});
  EXPECT_EQ(Stored(), WallClock::ToText(kT + hours{48}));
  EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "false");

  StartAt(kT + hours{20});  // 28 h still ahead
  EXPECT_TRUE(push_->Posted().empty());
  EXPECT_EQ(Stored(), WallClock::ToText(kT + hours{48}));

  StartAt(kT + hours{60});  // 12 h past due
  EXPECT_EQ(SendAfters(), std::vector<std::string>{WallClock::ToText(kT + hours{108})});
  EXPECT_EQ(Stored(), WallClock::ToText(kT + hours{108}));

  // The clock set back: the pending reminder lies 100 h ahead, none is due, none is posted.
  StartAt(kT + hours{8});
  EXPECT_EQ(controller_->NoOfNotificationsToSet, 0);
  EXPECT_TRUE(push_->Posted().empty());
  EXPECT_TRUE(log_.Contains("------- no reminder to post"));
  EXPECT_EQ(Stored(), WallClock::ToText(kT + hours{108}));

  // An unreadable stored time counts as due.
  PlayerPrefs::SetString("NotificationTime", "12/3/2026 9:00:00 AM");
  // The text names 3 December 09:00, which is kT+48 and would lie 18 hours ahead of this start if
  // it could be read. The post for 30 + 48 = kT+78 shows that it was taken as due.
  StartAt(kT + hours{30});
  EXPECT_EQ(SendAfters(), std::vector<std::string>{WallClock::ToText(kT + hours{78})});
}

// Three reminders 24 hours apart go out for kT+24, kT+48 and kT+72. The last of these is the time
// stored, so later starts measure against the end of the chain.
TEST_F(Reminders, AChainPostsEachReminderApartWithRotatingTextsAndTheCoinsData) {
  StartAt(kT, [](NotificationController& c) {
    c.TotalNotivationsCount = 3;
    c.duration = 24;
  });
  ASSERT_EQ(push_->Posted().size(), 3u);
  const nlohmann::json first = push_->Posted()[0];
  // Exact equality also shows that a reminder of type None carries no "data" key at all.
  EXPECT_EQ(first, (nlohmann::json{{"contents", {{"en", "zero"}}},
                                   {"include_player_ids", {"local-user-1"}},
                                   {"send_after", WallClock::ToText(kT + hours{24})}}));
  EXPECT_EQ(push_->Posted()[1]["data"], (nlohmann::json{{"coins", "200"}}));
  EXPECT_EQ(push_->Posted()[2]["contents"]["en"], "two");
  EXPECT_EQ(SendAfters()[2], WallClock::ToText(kT + hours{72}));
  EXPECT_EQ(Stored(), WallClock::ToText(kT + hours{72}));
  EXPECT_EQ(PlayerPrefs::GetInt("LastUsedNotificationID"), 0);  // wrapped round
}

TEST_F(Reminders, NoTokenPostsAndStoresNothingAndAFailedPostStoresItsTime) {
  // Leaves a reminder one hour overdue on a start that is not the first, so the missing token is
  // what holds the post back.
  PlayerPrefs::SetString("firstTime", "false");
  PlayerPrefs::SetString("NotificationTime", WallClock::ToText(kT - hours{1}));
  ids_ = {"u", ""};
  StartAt(kT);
  EXPECT_TRUE(log_.Contains("Error Device not recognised"));
  EXPECT_EQ(push_->CallCount("PostNotification"), 0);
  EXPECT_EQ(Stored(), WallClock::ToText(kT - hours{1}));

  ids_ = {"u", "secret-token"};
  postsFail_ = true;
  StartAt(kT + hours{1});
  EXPECT_TRUE(log_.Contains("Notification Falied to post"));
  // A successful post would have stored 1 + 48 = kT+49. After a failure the stored time is the
  // current one, kT+1, which a later start finds in the past.
  EXPECT_EQ(Stored(), WallClock::ToText(kT + hours{1}));
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

struct OpenCase {
  const char* name;
  nlohmann::json data;
  int paid;
};

TEST_F(Reminders, AnOpenedReminderPaysOnlyAPositiveWholeNumberUnderTheCapAndAlwaysClears) {
  // The amounts arrive as text. 99999999999 is beyond the 2147483647 of a 32-bit int, and 12.5 has
  // to be refused whole rather than paid as 12.
  const OpenCase cases[] = {
      {"coins", {{"coins", "200"}}, 200},
      {"no data", nullptr, 0},
      {"not a number", {{"coins", "lots"}}, 0},
      {"negative", {{"coins", "-50"}}, 0},
      {"zero", {{"coins", "0"}}, 0},
      {"over the cap", {{"coins", "2000000"}}, 0},
      {"past an int", {{"coins", "99999999999"}}, 0},
      {"a fraction", {{"coins", "12.5"}}, 0},
  };
  NotificationController* controller = nullptr;
  BuildHub([&](AdManager& hub) { controller = hub.GetGameObject().AddComponent<NotificationController>(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int cash = Cash();
    const int clears = push_->CallCount("ClearNotifications");
    controller->HandleNotificationOpened({{"body", "x"}, {"additionalData", c.data}});
    EXPECT_EQ(Cash(), cash + c.paid);
    EXPECT_EQ(PopupShowing(), c.paid > 0);
    // A popup left open would make the next case look paid.
    if (PopupShowing()) popup_->Close();
    EXPECT_EQ(push_->CallCount("ClearNotifications"), clears + 1);
  }
}

TEST_F(Reminders, ADeliveredReminderOpensThroughTheService) {
  StartAt(kT);
  // Just the clock moves: the same engine and service go on, one hour past the send time of kT+48.
  now_ = kT + hours{49};
  push_->DeliverDue();
  runs_.back()->StepFrames(2, kDt);
  ASSERT_EQ(push_->Delivered().size(), 1u);
  push_->Open(0);
  runs_.back()->StepFrames(2, kDt);
  EXPECT_TRUE(log_.Contains("------- notification opened"));  // reminder 0 carries no coins
  EXPECT_TRUE(push_->Delivered().empty());                   // cleared
}

}  // namespace

/*
 * Tests a ScriptedPushService whose posts wait for the wall clock, and the WallClock text form
 * that carries a post's send_after time. The clock is replaced by a function that reads now_, so a
 * test moves time by changing now_, calls DeliverDue to hand over what is due, and steps a frame
 * to let the callbacks run. Frames and wall-clock time thus advance separately.
 */
#include "platform/services/scriptedpushservice.h"

#include "servicesfixture.h"

namespace engine {
namespace {

using namespace std::chrono;

class ScriptedPush : public testing::ServicesFixture {
 protected:
  ScriptedPush() {
    Services::SetPush(push_);
    // The function reads now_ at each call, so changing now_ later moves the clock without setting
    // it again.
    WallClock::Set([this] { return now_; });
  }
  nlohmann::json Reminder(const std::string& text, WallClock::TimePoint due) {
    // nlohmann::json reads a list of pairs that start with a string as an object, so contents
    // becomes an object keyed by "en", while {"u1"} stays an array.
    return {{"contents", {{"en", text}}}, {"include_player_ids", {"u1"}}, {"send_after", WallClock::ToText(due)}};
  }
  WallClock::TimePoint now_ = sys_days{year{2026} / 12 / 18} + hours{18};
  std::shared_ptr<ScriptedPushService> push_ = std::make_shared<ScriptedPushService>();
};

TEST_F(ScriptedPush, AnswersIdsAndPostsOnALaterFrameAndFailsWhenTold) {
  std::vector<std::string> got;
  auto push = Services::Push();
  push->StartInit("app-1", nullptr, nullptr);
  push->IdsAvailable([&](const PushIds& ids) { got.push_back(ids.userId + "/" + ids.pushToken); });
  push->PostNotification(Reminder("a", now_), [&](const nlohmann::json&) { got.push_back("ok"); },
                         [&](const nlohmann::json&) { got.push_back("failed"); });
  // Set after the first post but before any frame: that post still answers "ok", so the outcome is
  // fixed when posting, not when answering.
  push_->SetPostsFail(true);
  push->PostNotification(Reminder("b", now_), [&](const nlohmann::json&) { got.push_back("ok"); },
                         [&](const nlohmann::json&) { got.push_back("failed"); });
  EXPECT_TRUE(got.empty());
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"local-user-1/local-token-1", "ok", "failed"}));
  ASSERT_EQ(push_->Posted().size(), 1u);
  EXPECT_EQ(push_->Calls()[0], (ServiceCall{"StartInit", {"app-1"}}));
  EXPECT_EQ(push_->CallCount("PostNotification"), 2);
}

TEST_F(ScriptedPush, DeliversAPostOnceTheClockPassesItsTimeAndOpensIt) {
  std::vector<nlohmann::json> received, opened;
  auto push = Services::Push();
  push->StartInit("app-1", [&](const nlohmann::json& n) { received.push_back(n); },
                  [&](const nlohmann::json& n) { opened.push_back(n); });
  nlohmann::json coins = Reminder("Free coins", now_ + hours{48});
  coins["data"] = {{"coins", "200"}};
  push->PostNotification(coins, nullptr, nullptr);
  // The post is due in 48 hours and now_ has not moved, so nothing may be handed over yet.
  push_->DeliverDue();
  Step();
  EXPECT_TRUE(received.empty());
  // The clock now equals the due time exactly, which already counts as due.
  now_ += hours{48};
  push_->DeliverDue();
  Step();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["body"], "Free coins");
  push_->Open(0);
  push_->Open(5);  // nothing delivered there
  Step();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["additionalData"]["coins"], "200");
}

TEST(WallClockText, OneFormReadBackExactlyAndNothingElse) {
  const WallClock::TimePoint t = sys_days{year{2026} / 2 / 28} + hours{23} + minutes{5} + seconds{9};
  EXPECT_EQ(WallClock::ToText(t), "2026-02-28T23:05:09Z");
  EXPECT_EQ(WallClock::FromText("2026-02-28T23:05:09Z"), t);
  // Among these are a February 29 in a year that is not a leap year, month 13, hour 24, a trailing
  // space and a letter inside the month; near misses are refused, not corrected.
  for (const char* bad : {"", "2026-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-02-28 23:05:09", "12/18/2026 6:00:00 PM",
                          "2026-02-28T24:00:00Z", "2026-02-28T23:05:09Z ", "2026-0a-28T23:05:09Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(WallClock::FromText(bad).has_value());
  }
}

TEST(WallClockText, TimesBeyondTheClocksRangeReadAsItsNearestEnd) {
  // Well-formed times outside the range are clamped, not refused. The last second of 2199 reads as
  // kLatest minus one second, which puts kLatest at the start of 2200, inside what a 64-bit
  // nanosecond count from 1970 can hold (until April 2262). Converting a year such as 9999 without
  // the clamp would overflow.
  const struct {
    const char* text;
    WallClock::TimePoint read;
  } cases[] = {
      {"2262-04-12T00:00:00Z", WallClock::kLatest},  // past the nanosecond clock's end
      {"9999-12-31T23:59:59Z", WallClock::kLatest},
      {"2199-12-31T23:59:59Z", WallClock::kLatest - seconds{1}},
      {"0000-01-01T00:00:00Z", WallClock::kEarliest},
      {"1969-12-31T23:59:59Z", WallClock::kEarliest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WallClock::FromText(c.text), c.read);
  }
}

}  // namespace
}  // namespace engine

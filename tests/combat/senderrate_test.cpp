// What one member of a room may make this client do in a while: a bucket per sender, and
// a list of senders capped in number that forgets the quiet ones first.
#include <gtest/gtest.h>

#include "combat/online/senderrate.h"

namespace {

// How many calls of `sender` at `now` are taken out of `tries`.
int Taken(SenderRate& rate, int32_t sender, double now, int tries) {
  int taken = 0;
  for (int i = 0; i < tries; ++i) taken += rate.Allow(sender, now) ? 1 : 0;
  return taken;
}

TEST(SenderRate, EachSenderHasItsBurstAndRefillsAtItsRate) {
  SenderRate rate(2.0, 3.0);
  EXPECT_EQ(Taken(rate, 7, 10.0, 5), 3);
  EXPECT_EQ(Taken(rate, 8, 10.0, 5), 3) << "another sender is not held to the first one's spending";
  EXPECT_EQ(Taken(rate, 7, 10.25, 5), 0) << "half a call back";
  EXPECT_EQ(Taken(rate, 7, 10.5, 5), 1);
  EXPECT_EQ(Taken(rate, 7, 20.0, 5), 3) << "quiet long enough: no more than its burst";
  rate.Clear();
  EXPECT_EQ(Taken(rate, 8, 10.0, 5), 3) << "cleared: a sender's spending is forgotten";
}

// A full list forgets only senders whose budget is whole again: a busy member keeps what it
// spent however many others come and go, and a newcomer waits while nobody is quiet.
TEST(SenderRate, AtItsCapOnlySendersFullAgainAreForgotten) {
  constexpr auto kCap = static_cast<int32_t>(SenderRate::kMaxSenders);
  SenderRate rate(1.0, 3.0);
  const int32_t busy = 1;
  ASSERT_EQ(Taken(rate, busy, 0.0, 4), 3);
  for (int32_t s = 2; s <= kCap; ++s) ASSERT_TRUE(rate.Allow(s, 0.0));  // the list is full
  // Half a second on, nobody is full again: the newcomer is turned away.
  EXPECT_FALSE(rate.Allow(1000, 0.5));
  // A second on, the others are whole again and go; the busy one has one call back.
  for (int32_t s = 1000; s < 1000 + kCap - 1; ++s) ASSERT_TRUE(rate.Allow(s, 1.0)) << s;
  EXPECT_EQ(Taken(rate, busy, 1.0, 3), 1) << "the busy sender's spending was forgotten with the quiet ones";
}

}  // namespace

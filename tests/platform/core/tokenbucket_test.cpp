#include "platform/core/tokenbucket.h"

#include <gtest/gtest.h>

using engine::TokenBucket;

namespace {

// How many payments of one a bucket takes in a row.
int Drain(TokenBucket& b) {
  int paid = 0;
  while (paid < 1000 && b.TryPay()) ++paid;
  return paid;
}

}  // namespace

TEST(TokenBucket, PaysItsBurstThenOnlyWhatTheRateRefills) {
  TokenBucket b(2.0, 5.0);
  EXPECT_EQ(Drain(b), 5);
  b.Advance(1.0);
  EXPECT_EQ(Drain(b), 2);
  b.Advance(100.0);  // saved up, but never past the ceiling
  EXPECT_EQ(Drain(b), 5);
  b.Advance(-3.0);  // no time, or time that went back, adds nothing
  EXPECT_EQ(Drain(b), 0);
}

TEST(TokenBucket, ReadAtMomentsItFillsBetweenThemAndAClockThatWentBackFindsItFull) {
  TokenBucket b(1.0, 2.0);
  EXPECT_TRUE(b.TryPayAt(10.0));
  EXPECT_TRUE(b.TryPayAt(10.0));
  EXPECT_FALSE(b.TryPayAt(10.5));
  EXPECT_TRUE(b.TryPayAt(11.0));
  EXPECT_FALSE(b.FullBy(11.5));
  EXPECT_TRUE(b.FullBy(13.0));
  EXPECT_TRUE(b.TryPayAt(5.0));  // a new run
  EXPECT_TRUE(b.TryPayAt(5.0));
  EXPECT_FALSE(b.TryPayAt(5.0));
}

TEST(TokenBucket, ACostKnownAfterwardsRunsIntoDebtThatTheRatePaysOff) {
  TokenBucket b(10.0, 20.0);
  EXPECT_TRUE(b.InCredit());
  b.Charge(50.0);
  EXPECT_FALSE(b.InCredit());
  b.Advance(2.9);
  EXPECT_FALSE(b.InCredit());
  b.Advance(0.2);
  EXPECT_TRUE(b.InCredit());
  b.Reshape(10.0, 0.5);  // a lower ceiling cuts what is in hand
  EXPECT_LE(b.Tokens(), 0.5);
}

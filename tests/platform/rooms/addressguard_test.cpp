// The records of source addresses nobody is connected from: which one goes at the cap,
// and that none goes while one of its budgets is still spent.
#include <gtest/gtest.h>

#include "platform/rooms/addressguard.h"

using namespace engine;

namespace roomstest {
namespace {

constexpr SourceAddress kFirst = 0x0100007f, kSecond = 0x0200007f, kThird = 0x0300007f;

// Connects from `address` at `now`, spends more joins than its burst and leaves.
void SpendJoinsAndLeave(AddressGuard& guard, SourceAddress address, double now, const RoomsLimits& limits) {
  guard.Connected(address, now);
  guard.ChargeJoin(address, 2 * limits.addressJoinBurstBytes);
  guard.Left(address, now);
}

TEST(AddressGuard, PastTheCapTheRecordLeftLongestAgoIsForgotten) {
  RoomsLimits limits;
  limits.maxAddressesKept = 2;
  AddressGuard guard;
  guard.SetLimits(limits);
  SpendJoinsAndLeave(guard, kFirst, 1.0, limits);
  SpendJoinsAndLeave(guard, kSecond, 2.0, limits);
  ASSERT_FALSE(guard.MayJoin(kFirst, 2.0));
  ASSERT_FALSE(guard.MayJoin(kSecond, 2.0));
  guard.Connected(kThird, 3.0);
  EXPECT_EQ(guard.Kept(), 2u);
  EXPECT_TRUE(guard.MayJoin(kFirst, 3.0)) << "the oldest record stayed";
  EXPECT_FALSE(guard.MayJoin(kSecond, 3.0)) << "the newest record, the most spent, was forgotten";
}

// Each budget alone still spent keeps the record: a reconnect finds it as it was left.
TEST(AddressGuard, ARecordIsForgottenOnlyOnceBothItsBudgetsWouldHaveRefilled) {
  struct Case {
    const char* what;
    double bytes, joins;  // spent before leaving
  } cases[] = {
      {"joins still spent, bytes refilled", 1024.0, 100 * 1024.0},
      {"bytes still spent, joins refilled", 100 * 1024.0, 1024.0},
  };
  RoomsLimits limits;
  limits.addressBurstBytes = limits.addressJoinBurstBytes = 128 * 1024;
  limits.addressBytesPerSecond = limits.addressJoinBytesPerSecond = 1024;  // 1 s a KB
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddressGuard guard;
    guard.SetLimits(limits);
    guard.Connected(kFirst, 0.0);
    guard.Spend(kFirst, c.bytes);
    guard.ChargeJoin(kFirst, c.joins);
    guard.Left(kFirst, 0.0);
    guard.Forget(10.0);  // the smaller spending is whole again
    EXPECT_EQ(guard.Kept(), 1u);
    guard.Forget(101.0);
    EXPECT_EQ(guard.Kept(), 0u);
  }
}

}  // namespace
}  // namespace roomstest

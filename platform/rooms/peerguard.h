#pragma once
// One peer's share of the service: a budget of bytes a second, a budget of what its joins
// cost, and a limit on the lines the service writes about it. Lines past the limit are
// counted and told in one line when the second is over.
#include "platform/core/tokenbucket.h"
#include "platform/rooms/linebudget.h"
#include "platform/rooms/roomlimits.h"

namespace engine {

class PeerGuard {
 public:
  explicit PeerGuard(const RoomsLimits& limits = {})
      : joins_(limits.joinBytesPerSecond, limits.joinBurstBytes) {}
  // Takes `bytes` from the budget; false (nothing taken) if the peer is over it.
  bool Spend(double bytes) { return bytes_.TryPay(bytes); }
  // A join is let in while the peer owes nothing for its earlier ones; what the join
  // sends is then charged whole, into debt if need be, and paid off at the join rate.
  bool MayJoin() const { return joins_.InCredit(); }
  void ChargeJoin(double bytes) { joins_.Charge(bytes); }
  // True if a line about this peer may be written now; otherwise the line is counted.
  bool MayLog() { return lines_.MayWrite(); }
  // Advances the clock; returns the lines held back in a second that has just ended.
  int Advance(double seconds, const RoomsLimits& limits);

 private:
  TokenBucket bytes_{kPeerBytesPerSecond, kPeerBurstBytes};
  TokenBucket joins_;
  LineBudget lines_{kPeerLinesPerSecond};
};

}  // namespace engine

#pragma once
// One peer's share of the service: a budget of bytes a second, and a limit on the lines
// the service writes about it. Lines past the limit are counted and told in one line
// when the second is over.
#include "platform/rooms/roomlimits.h"

namespace engine {

class PeerGuard {
 public:
  // Takes `bytes` from the budget; false (nothing taken) if the peer is over it.
  bool Spend(double bytes);
  // True if a line about this peer may be written now; otherwise the line is counted.
  bool MayLog();
  // Advances the clock; returns the lines held back in a second that has just ended.
  int Advance(double seconds);

 private:
  double budget_ = kPeerBurstBytes;
  double window_ = 0.0;
  int lines_ = 0;
  int held_ = 0;
};

}  // namespace engine

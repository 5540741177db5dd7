/*
 * Moves one peer's byte, join and line budgets forward together, reshaping the join budget before
 * it refills.
 */
#include "platform/rooms/peerguard.h"

namespace engine {

int PeerGuard::Advance(double seconds, const RoomsLimits& limits) {
  if (!(seconds > 0.0)) return 0;
  bytes_.Advance(seconds);
  joins_.Reshape(limits.joinBytesPerSecond, limits.joinBurstBytes);
  joins_.Advance(seconds);
  return lines_.Advance(seconds);
}

}  // namespace engine

#include "platform/rooms/peerguard.h"

#include <algorithm>

namespace engine {

bool PeerGuard::Spend(double bytes) {
  if (bytes > budget_) return false;
  budget_ -= bytes;
  return true;
}

int PeerGuard::Advance(double seconds, const RoomsLimits& limits) {
  if (!(seconds > 0.0)) return 0;
  budget_ = std::min(kPeerBurstBytes, budget_ + kPeerBytesPerSecond * seconds);
  joins_ = std::min(limits.joinBurstBytes, joins_ + limits.joinBytesPerSecond * seconds);
  return lines_.Advance(seconds);
}

}  // namespace engine

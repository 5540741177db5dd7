#include "platform/rooms/peerguard.h"

#include <algorithm>
#include <utility>

namespace engine {

bool PeerGuard::Spend(double bytes) {
  if (bytes > budget_) return false;
  budget_ -= bytes;
  return true;
}

bool PeerGuard::MayLog() {
  if (lines_ < kPeerLinesPerSecond) {
    ++lines_;
    return true;
  }
  ++held_;
  return false;
}

int PeerGuard::Advance(double seconds) {
  if (!(seconds > 0.0)) return 0;
  budget_ = std::min(kPeerBurstBytes, budget_ + kPeerBytesPerSecond * seconds);
  window_ += seconds;
  if (window_ < 1.0) return 0;
  window_ = 0.0;
  lines_ = 0;
  return std::exchange(held_, 0);
}

}  // namespace engine

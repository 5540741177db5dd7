#include "combat/online/senderrate.h"

#include <algorithm>

bool SenderRate::Allow(int32_t sender, double now) {
  auto it = std::find_if(senders_.begin(), senders_.end(), [sender](const Sender& s) { return s.actor == sender; });
  if (it == senders_.end()) {
    if (senders_.size() >= kMaxSenders)
      std::erase_if(senders_, [&](const Sender& s) { return s.bucket.FullBy(now); });
    // Still full of busy senders: the newcomer waits for one of them to go quiet.
    if (senders_.size() >= kMaxSenders) return false;
    senders_.push_back({sender, engine::TokenBucket(perSecond_, burst_)});
    it = senders_.end() - 1;
  }
  return it->bucket.TryPayAt(now);
}

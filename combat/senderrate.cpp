#include "combat/senderrate.h"

#include <algorithm>

double SenderRate::Filled(const Sender& s, double now) const {
  // A clock that went back is a new run's: whatever was spent belongs to the old one.
  if (now < s.at) return burst_;
  return std::min(burst_, s.tokens + (now - s.at) * perSecond_);
}

bool SenderRate::Allow(int32_t sender, double now) {
  auto it = std::find_if(senders_.begin(), senders_.end(), [sender](const Sender& s) { return s.actor == sender; });
  if (it == senders_.end()) {
    if (senders_.size() >= kMaxSenders)
      std::erase_if(senders_, [&](const Sender& s) { return Filled(s, now) >= burst_; });
    // Still full of busy senders: the newcomer waits for one of them to go quiet.
    if (senders_.size() >= kMaxSenders) return false;
    senders_.push_back({sender, burst_, now});
    it = senders_.end() - 1;
  }
  it->tokens = Filled(*it, now);
  it->at = now;
  if (it->tokens < 1.0) return false;
  it->tokens -= 1.0;
  return true;
}

#pragma once
// A budget that fills at a steady rate up to a ceiling and is paid from: the one form of
// every rate limit here (a peer's bytes and joins, a sender's calls, a member's claims,
// log lines). The clock is the caller's: either moved on by a step (`Advance`) or read
// at a moment (`FillTo`); a moment earlier than the last one belongs to a new run and
// finds the bucket full.
#include <algorithm>

namespace engine {

class TokenBucket {
 public:
  TokenBucket(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

  // Fills for `seconds` that have passed; a step that is no time at all changes nothing.
  void Advance(double seconds) {
    if (!(seconds > 0.0)) return;
    tokens_ = std::min(burst_, tokens_ + seconds * perSecond_);
  }
  // Fills up to the moment `now`.
  void FillTo(double now) {
    if (!started_ || now < at_) {
      tokens_ = started_ ? burst_ : tokens_;
    } else {
      Advance(now - at_);
    }
    started_ = true;
    at_ = now;
  }
  // Pays `cost` if it is in hand; false (nothing paid) otherwise.
  bool TryPay(double cost = 1.0) {
    if (tokens_ < cost) return false;
    tokens_ -= cost;
    return true;
  }
  bool TryPayAt(double now, double cost = 1.0) {
    FillTo(now);
    return TryPay(cost);
  }
  // Pays `cost` whatever is in hand, into debt if need be (a cost known only afterwards).
  void Charge(double cost) { tokens_ -= cost; }
  // Nothing is owed: the bucket holds at least zero.
  bool InCredit() const { return tokens_ >= 0.0; }
  // Full by the moment `now`, without moving the bucket's clock.
  bool FullBy(double now) const {
    return !started_ || now < at_ || tokens_ + (now - at_) * perSecond_ >= burst_;
  }
  double Tokens() const { return tokens_; }
  // A new rate or ceiling; what is in hand never rises above the new ceiling.
  void Reshape(double perSecond, double burst) {
    perSecond_ = perSecond;
    burst_ = burst;
    tokens_ = std::min(tokens_, burst_);
  }

 private:
  double perSecond_;
  double burst_;
  double tokens_;
  double at_ = 0.0;
  bool started_ = false;
};

}  // namespace engine

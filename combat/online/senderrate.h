#pragma once
// What one member of a room may make this client do in a while: a bucket per sender
// that fills at `perSecond` up to `burst` and pays one for each call taken. Senders
// that have been quiet long enough to be full again are forgotten when the list is full,
// so a room's comings and goings never grow it past its cap.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/tokenbucket.h"

class SenderRate {
 public:
  static constexpr size_t kMaxSenders = 256;

  SenderRate(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // True, and one paid, when `sender` may have one more at `now` (seconds).
  bool Allow(int32_t sender, double now);
  void Clear() { senders_.clear(); }

 private:
  struct Sender {
    int32_t actor = 0;
    engine::TokenBucket bucket;
  };

  double perSecond_;
  double burst_;
  std::vector<Sender> senders_;
};

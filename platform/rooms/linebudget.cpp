#include "platform/rooms/linebudget.h"

#include <utility>

namespace engine {

bool LineBudget::MayWrite() {
  if (lines_.TryPay()) return true;
  ++held_;
  return false;
}

int LineBudget::Advance(double seconds) {
  if (!(seconds > 0.0)) return 0;
  window_ += seconds;
  if (window_ < 1.0) return 0;
  // A whole second's lines come back at once, as a log reader counts them.
  window_ = 0.0;
  lines_.Advance(1.0);
  return std::exchange(held_, 0);
}

}  // namespace engine

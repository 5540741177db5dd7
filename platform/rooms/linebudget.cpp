#include "platform/rooms/linebudget.h"

#include <utility>

namespace engine {

bool LineBudget::MayWrite() {
  if (lines_ < perSecond_) {
    ++lines_;
    return true;
  }
  ++held_;
  return false;
}

int LineBudget::Advance(double seconds) {
  if (!(seconds > 0.0)) return 0;
  window_ += seconds;
  if (window_ < 1.0) return 0;
  window_ = 0.0;
  lines_ = 0;
  return std::exchange(held_, 0);
}

}  // namespace engine

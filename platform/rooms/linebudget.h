#pragma once
// A limit on log lines a second: lines past it are counted, and the count is handed back
// once the second is over so that one line can tell it.
#include "platform/core/tokenbucket.h"

namespace engine {

class LineBudget {
 public:
  explicit LineBudget(int perSecond) : lines_(perSecond, perSecond) {}
  // True if a line may be written now; otherwise the line is counted.
  bool MayWrite();
  // Advances the clock; returns the lines held back in a second that has just ended.
  int Advance(double seconds);

 private:
  TokenBucket lines_;
  double window_ = 0.0;
  int held_ = 0;
};

}  // namespace engine

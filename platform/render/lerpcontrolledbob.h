#pragma once
// The landing bob: a routine that drops the view by BobAmount over BobDuration and
// brings it back over the same time; Offset() is the drop now.
#include "platform/core/routine.h"

namespace engine {

class LerpControlledBob {
 public:
  float BobDuration = 0.2f;  // seconds down, and again up
  float BobAmount = 0.1f;    // metres at the lowest

  float Offset() const { return offset_; }
  Routine DoBobCycle();

 private:
  float offset_ = 0.0f;
};

}  // namespace engine

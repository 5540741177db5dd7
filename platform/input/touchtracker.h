#pragma once
// Turns the fingers on the screen into per-frame touches with phases: Began on the
// first frame, Moved or Stationary while down, Ended or Canceled on the frame after the
// lift. A finger that touched and lifted within one frame begins in that frame and ends
// in the next, so no touch goes unseen.
#include <vector>

#include "platform/input/inputstate.h"
#include "platform/input/touch.h"

namespace engine {

class TouchTracker {
 public:
  // With multi-touch off, fingers that land while another is down are ignored until lifted.
  void Sample(const std::vector<InputState::Finger>& fingers, bool multiTouch);
  const std::vector<Touch>& Touches() const { return touches_; }

 private:
  struct Tracked {
    Touch touch;
    bool seen = false;
    bool canceled = false;
  };
  Tracked* Find(int fingerId);
  bool Ignored(int fingerId) const;

  std::vector<Tracked> tracked_;  // in the order they began
  std::vector<int> ignored_;
  std::vector<Touch> touches_;
};

}  // namespace engine

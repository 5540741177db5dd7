#pragma once
// One finger on the screen as game code reads it for the current frame.
#include "platform/core/mathf.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;                      // -1: no touch (an out-of-range read)
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position{0.0f};                 // screen pixels, origin bottom-left
  Vector2 deltaPosition{0.0f};            // since the previous frame
};

}  // namespace engine

#pragma once
// The vector of an on-screen stick under a finger: the point in the background's space
// mapped to -1..1 on both axes for a background whose pivot is its lower right corner
// (x sideways, z forward, y 0), normalised when longer than 1.
#include "platform/core/mathf.h"

namespace engine {
class RectTransform;
}

namespace Stickvector {

// False, leaving `stick` as it was, for a point off the background's plane or a
// background scaled to nothing.
bool FromScreenPoint(const engine::RectTransform& background, const engine::Vector2& screenPoint,
                     engine::Vector3& stick);
// Where the knob sits for `stick` on `background`.
engine::Vector2 KnobPosition(const engine::RectTransform& background, const engine::Vector3& stick);

}  // namespace Stickvector

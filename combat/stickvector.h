#pragma once
// The vector of an on-screen stick under a finger: the point in the background's space
// mapped to -1..1 on both axes for a background whose pivot is its lower right corner
// (x sideways, z forward, y 0), normalised when longer than 1.
#include "platform/core/mathf.h"

#include <string_view>

namespace engine {
class Image;
class RectTransform;
}

namespace Stickvector {

// False, leaving `stick` as it was, for a point off the background's plane or a
// background scaled to nothing.
bool FromScreenPoint(const engine::RectTransform& background, const engine::Vector2& screenPoint,
                     engine::Vector3& stick);
// Where the knob sits for `stick` on `background`.
engine::Vector2 KnobPosition(const engine::RectTransform& background, const engine::Vector3& stick);

// What both sticks do with a finger: follow it (false if the point did not count),
// let go of it, and read one axis with the input axis as the fallback while untouched.
bool Follow(engine::Image* background, engine::Image* knob, const engine::Vector2& screenPoint, engine::Vector3& stick);
void Release(engine::Image* knob, engine::Vector3& stick);
float AxisOr(float stickValue, std::string_view inputAxis);
// The finger id of the last current touch, or -1 while no finger is down (a press by
// the mouse or a tap has no touch behind it).
int LastTouchFingerId();

}  // namespace Stickvector

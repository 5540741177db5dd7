#pragma once
// A vehicle's on-screen controls: the drag joystick (lower left) and four hold buttons
// (lower right) for the throttle, the brake, left and right, named as given.
#include <array>

namespace scenes {
void BuildKitStickAndPedals(const std::array<const char*, 4>& pedals);
}  // namespace scenes

#pragma once
// A vehicle's on-screen controls: the drag joystick (lower left) and four hold buttons
// (lower right) for the throttle, the brake, left and right, named as given.
#include <array>

namespace scenes {
void BuildKitStickAndPedals(const std::array<const char*, 4>& pedals);
// The "BackToMenu" button in the upper left corner of a scene that has no HUD of its
// own, and the handler that takes it back to the kit menu.
void BuildKitBackToMenu();
}  // namespace scenes

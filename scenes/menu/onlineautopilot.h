#pragma once
// The menu autopilot's online road: the online button, straight through the character
// page and the gun shop (the cash is kept for the entry fee), a name on a first visit,
// then the chosen world on the world page.
#include <optional>
#include <string>

namespace scenes {

// 1 to 3 plays that world online; 0 plays solo.
void SetAutopilotWorld(int world);
int AutopilotWorld();
// The button of the online road to press now ("" to wait); none off the online road.
std::optional<std::string> OnlineMenuClick();

}  // namespace scenes

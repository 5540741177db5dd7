#pragma once
// What a player would press now on the game's own pages; the runner presses it.
#include <string>

#include "scenes/menu/menuautopilot.h"  // SetAutopilotLevel

namespace scenes {

// The name of the button a player would press now, or "" when there is none.
std::string NextAutopilotClick();

}  // namespace scenes

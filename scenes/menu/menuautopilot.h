#pragma once
// A player on the solo road of the "Menu" scene: through the pages by their buttons,
// buying what the cash allows (characters and guns in carousel order, one grenade and
// one launcher pack per visit), then the chosen level on the mission grid.
#include <string>

namespace scenes {

// The level to pick on the mission grid; 0 or less picks the highest open level. A
// level that is not open yet gives way to the highest open one, with a log line.
void SetAutopilotLevel(int level);
// The button to press now, or "" while the pages move or nothing is to be pressed.
std::string NextMenuAutopilotClick();
// `name` if a tap would land on it now (active, interactable, not popping in), else "".
std::string ReadyButton(const std::string& name);
// The main page is what the player sees: no other page over it or on its way, and its
// own buttons take a tap.
bool MainMenuShown();

}  // namespace scenes

#pragma once
// The menu autopilot's online road: the online button, straight through the character
// page and the gun shop (the cash is kept for the entry fee), a name on a first visit,
// then the chosen world on the world page.
#include <optional>
#include <string>

class Photonmanager;

namespace scenes {

// 1 to 3 plays that world online; 0 plays solo. Forgets an earlier run's road.
void SetAutopilotWorld(int world);
int AutopilotWorld();
// The button of the online road to press now ("" to wait); none off the online road.
// A world that refuses the press (its fee above the cash: the "no coins" toast) is
// left by the world page's back button and the pages' own back buttons to the menu.
// With no network, after three tries told by the network-error toast, the player
// closes the app: the back key, then Yes on the exit popup (the connect screens have no
// way back).
std::optional<std::string> OnlineMenuClick();
// True once the road was given up (with a log line that says why) and the main menu is
// back, or the app was closed: the run has nothing left to play.
bool OnlineRoadGivenUp();
// The connection manager's open name entry as a player fills it: a tap on the field and
// the name typed a key a frame, then Connect, pressed again after a pause while the
// entry stays up. "" while typing or waiting.
std::string NameEntryClick(Photonmanager& connection);

}  // namespace scenes

#pragma once
// What a player would do now: press the buttons of the game's own pages and, when asked,
// play the solo level itself. The runner calls it once per frame before the engine steps.
#include <string>

#include "scenes/menu/menuautopilot.h"  // SetAutopilotLevel

namespace scenes {

// The name of the page button a player would press now, or "" when there is none.
std::string NextAutopilotClick();

// One frame of the autopilot: notes the level for the run's summary, plays the level
// through the screen when `playLevel` (else a script plays it), presses the next page
// button, and quits once the menu is back after a level's result.
void AutopilotFrame(bool playLevel);

// One frame of a run that nobody but its script drives: only notes the level (or the
// online match) for the run's summary; presses nothing and never ends the run.
void WatchFrame();

// Forgets what the autopilot noted in an earlier run.
void ResetAutopilot();

}  // namespace scenes

#pragma once
// What a run reports of the online match it played, for the runner's summary line: the
// mode, the room's name, its players and bots, the room's message rate as the service
// counts it, the place, kills and cash of the result; and when the autopilot's online
// run is over.
namespace scenes {

// Once per frame while the autopilot plays online.
void WatchOnlineMatch();
// True once "Menu" is back after the match scene (home from the result page, or a
// failed connection), or its main page is back after the service failed the menu.
bool OnlineRunOver();

}  // namespace scenes

#pragma once
// What a run reports of the online match it played, for the runner's summary line: the
// mode, the room's name, its players and the room's message rate as the service counts
// it; and when the autopilot's online run is over.
namespace scenes {

// Once per frame while the autopilot plays online.
void WatchOnlineMatch();
// True a few seconds after the drop started, or once "Menu" is back after the match
// scene (a failed connection).
bool OnlineRunOver();

}  // namespace scenes

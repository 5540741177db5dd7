#pragma once
// The kit autopilot's mission chain in the city, played through the screen as a person
// would: it reads the next marker off the minimap, walks the streets to it and presses
// the HUD's "MissionStartingButton"; for the drive it walks to a car, gets in by the
// HUD's enter button, drives toward the target the minimap shows and gets out there;
// for the cash it shoots pedestrians and picks up the money they drop; for the gunmen
// it walks toward their icons and shoots them; the story step follows by itself. A
// failed mission is walked to and started again. A car that gets no nearer the target is
// backed up with the wheel the other way, and left after a few tries, each step said in
// the log; he gets out once the car stands and his thumbs have left its pads. With
// nothing gained for a minute (no money, no mission moved on, no step nearer what he
// walks or drives to) he goes home, saying so. It logs the chain ("City missions:
// Mission_N started", "City missions: Mission_N paid X$, money M$") and reports
// missions_done (city missions done in the mission file) and subscenes_loaded (copies
// of streamed pieces made in this run).
#include <string>

#include "platform/core/mathf.h"
#include "platform/input/inputstate.h"

namespace scenes {

void ResetKitCityMissionPilot();
// Some city mission is done in the save files already: a restarted run goes straight on
// with the next one.
bool KitCityMissionsBegun();
// One frame of the chain; true once every city mission is done, or when the minimap has
// offered none for a while with some still to do, or nothing was gained for long (logged).
bool KitCityMissionPilotFrame(engine::InputState& device);
// Where the minimap shows the nearest icon of that sprite, read as a player reads it
// (its bearing from the map's centre, its distance at the map's scale), on the ground;
// false when the map shows none.
bool ReadKitCityMinimap(const std::string& sprite, engine::Vector3& at);
// Watches the city's missions and streamed pieces and sets the summary keys; every frame.
void ReportKitCityMissions();
// Sets missions_done from what the mission file holds on disk; again once the run's
// saves are all there.
void ReportKitCityMissionsOnDisk();

}  // namespace scenes

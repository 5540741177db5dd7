#pragma once
// The kit's tour, played as a person would through the screen: the menu's play button,
// a walk in the demo level, pause and continue through the HUD's buttons, one change of
// the look sensitivity, a walk into the pit (a fall that kills) and the automatic
// restart, then pause and back to the menu, where the run ends. Before the pit it fires
// every weapon of the wheel at the targets, runs the bazooka dry and uses bullet
// time. It reports the run's
// figures in the summary as it goes (kit_scene, kit_deaths, kit_restarts,
// config_writes, sun_angle, kit_shots, kit_weapons_fired, kit_bullet_times). Asked for the
// wave arena, it takes the menu's other way in: the 3D level menu (the arena, a detail
// level, a difficulty), then the arena's waves with one switch of hero, and it ends on
// the scene the arena leads to (kit_waves, kit_kills, kit_hero_switches). Asked for the
// level menu, it goes through its views and back, then out; asked for a showroom, it
// plays the showroom road (kitshowroompilot.h).
#include <string>

#include "platform/input/inputstate.h"

namespace scenes {

// One frame of the tour; the runner calls it before every frame step.
void KitAutopilotFrame();
// Reports what the tour reports (the hero's deaths and restarts, the config's writes, the
// sun, the weapons, the props, the waves, the race and the city) without playing: for
// runs whose input comes from a script, or from nobody.
void KitWatchFrame();
// Forgets an earlier run; `sceneIndex` is the playable scene the tour plays (the menu's
// own play button leads to the first one). The whole tour, after the first one's stops,
// goes on from the menu through the race, the heliport's ride and the bike ride.
void ResetKitAutopilot(int sceneIndex, bool wholeTour = false);

// No loading panel over the screen.
bool KitScreenClear();

// Touches the kit screen button of that name for one frame (a second call lifts the
// finger): false when no such button is shown now.
bool TapKitButton(engine::InputState& device, const std::string& name);

}  // namespace scenes

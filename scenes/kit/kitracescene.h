#pragma once
// The kit's demo circuit: a stadium-shaped track of waypoints on a wide flat ground,
// four AI cars and the hero's car on the grid, the follow camera on the hero's car,
// the pedals and steering pads, the race referee, and the kit HUD's pause page with its
// pause and reload buttons.
#include <vector>

#include "platform/core/mathf.h"

namespace scenes {
inline constexpr int KitRaceSceneIndex = 6;
void BuildKitRaceScene();
// The circuit without its cars and camera: ground, waypoints, race managers, controls.
void BuildKitCircuit();
// The circuit's waypoints in driving order.
std::vector<engine::Vector3> KitCircuitPoints();
// A grid slot behind the start, facing along the start straight.
engine::Vector3 KitGridSlot(int slot);
inline constexpr float KitGridYaw = 0.0f;
}  // namespace scenes

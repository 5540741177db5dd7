#pragma once
// The kit autopilot's vehicle rides, played through the on-screen controls as a person
// would. The helicopter: a finger on "AirAccel" winds the engine up until it climbs, a
// second finger pushes the joystick forward for a while, then "AirBrake" winds the
// engine down until it has landed and stopped. The motorbike: "Accel" held down the
// track after a short lean to the left on the joystick, then "Brake" until it stands.
// The plane: "AirAccel" held down the runway until it has climbed clear of it.
#include "platform/input/inputstate.h"

namespace scenes {

struct KitRideResult {
  float topHeight = 0.0f;  // metres above the start
  float distance = 0.0f;   // metres from the start, flat
  float topSpeed = 0.0f;   // metres per second
  bool stopped = false;    // the helicopter landed with its engine off; the bike at walking pace; the plane up
};

// Forgets an earlier ride.
void ResetKitRide();
const KitRideResult& KitRideResultNow();
// One frame of the ride in the heliport scene; true once it is over.
bool KitHelicopterRideFrame(engine::InputState& device);
// One frame of the ride in the bike track scene; true once it is over.
bool KitMotorbikeRideFrame(engine::InputState& device);
// One frame of the take-off in the airstrip scene; true once it is over.
bool KitPlaneRideFrame(engine::InputState& device);

}  // namespace scenes

#pragma once
// The kit autopilot's helicopter ride, played through the air controls as a person
// would: a finger on "AirAccel" winds the engine up until the helicopter climbs, a
// second finger pushes the joystick forward for a while, then "AirBrake" winds the
// engine down until it has landed and stopped.
#include "platform/input/inputstate.h"

namespace scenes {

struct KitAirRide {
  float topHeight = 0.0f;     // metres above the pad
  float distance = 0.0f;      // metres from the pad, flat
  bool landed = false;        // back on the ground with the engine off
};

// Forgets an earlier ride.
void ResetKitHelicopterRide();
// One frame of the ride in the heliport scene; true once it is over.
bool KitHelicopterRideFrame(engine::InputState& device);
const KitAirRide& KitHelicopterRideResult();

}  // namespace scenes

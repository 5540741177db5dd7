#pragma once
// The helicopter airdrop of the combat scene: the level start points along the drop
// route, the helicopter with its jump points and the player's models, and the player's
// skydiving body riding in it with the skydive cameras, sounds and parachute. The
// helicopter waits switched off until the match handler starts the flight.
#include "platform/core/core.h"
#include "scenes/gameplay/hud.h"

class Playerflycontroller;

namespace scenes {

inline constexpr int kSkydiverLayer = 27;

struct Airdrop {
  engine::GameObject* chopper = nullptr;
  Playerflycontroller* flyer = nullptr;
};

Airdrop BuildAirdrop(const Hud& hud);

}  // namespace scenes

#pragma once
// Throws a soldier's grenade: one from the game's grenade pool, sent from the throwing
// point on an arc that comes down on the target after the flight time.
#include "platform/core/core.h"

namespace soldiers {

class GrenadeToss : public engine::Behaviour {
 public:
  int grenadePoolIndex = 9;
  engine::Handle<engine::GameObject> spawnPoint;  // null: over the soldier's head
  float flightTime = 1.2f;
  engine::Handle<engine::GameObject> currentGrenade;  // the last one thrown

  // False when the pool has no grenade free.
  bool Throw(const engine::Vector3& target);
};

}  // namespace soldiers

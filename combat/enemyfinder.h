#pragma once
// Finds the enemies a player could shoot at: the soldiers on the ground and the
// paratroopers, until they go a second after landing. An input driver that plays as a person would aims at
// the nearest one in sight, or walks towards the nearest one otherwise.
#include "platform/core/core.h"

class Enemyfinder {
 public:
  Enemyfinder() = delete;

  struct Enemy {
    engine::GameObject* object = nullptr;
    engine::Vector3 aimPoint{0.0f};  // where a shot hurts it
    float distance = 0.0f;
    bool inTheAir = false;
    float health = 0.0f;  // what it has left: a hit shows as less
  };

  // The nearest enemy whose aim point the eye sees within `range`; none when nobody is
  // in sight. Colliders under `looker` (the player's own body) never block the view.
  static Enemy NearestVisible(const engine::Vector3& eye, const engine::Transform* looker, float range = 1000.0f);
  // The nearest enemy wherever it is.
  static Enemy Nearest(const engine::Vector3& from);
  static int AliveCount();
};

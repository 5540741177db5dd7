#pragma once
// Finds the enemies a player could shoot at: the soldiers on the ground and the
// paratroopers, until they go a second after landing. An input driver that plays as a person would aims at
// the nearest one in sight, or walks towards the nearest one otherwise.
#include <vector>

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

  // Everyone who could be shot at now, with distances from `from`: one walk of the
  // scene, for a frame that asks several of the questions below.
  static std::vector<Enemy> Everyone(const engine::Vector3& from);

  // The nearest enemy whose aim point the eye sees within `range`; none when nobody is
  // in sight. Colliders under `looker` (the player's own body) never block the view.
  static Enemy NearestVisible(const engine::Vector3& eye, const engine::Transform* looker, float range = 1000.0f);
  static Enemy NearestVisible(const std::vector<Enemy>& everyone, const engine::Vector3& eye,
                              const engine::Transform* looker, float range);
  // The nearest enemy wherever it is.
  static Enemy Nearest(const engine::Vector3& from);
  static Enemy Nearest(const std::vector<Enemy>& everyone, const engine::Vector3& from);
  static int AliveCount();
};

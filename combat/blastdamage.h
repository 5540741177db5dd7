#pragma once
// What a blast does around it: it hurts the local player within reach and every living
// soldier whose neck hit box lies within its radius. Shared by the grenade blast and the
// rocket's explosion, which differ only in their numbers.
#include "platform/core/core.h"

class Blastdamage {
 public:
  Blastdamage() = delete;

  static constexpr float kPlayerReach = 11.0f;  // the player is hurt when strictly closer
  static constexpr float kPlayerDamage = 30.0f;

  // Hurts the local player when it stands in the world strictly closer than kPlayerReach
  // and the last-kill bullet camera is not running, and shakes its camera. Returns the
  // distance to the player (infinite without one).
  static float HurtPlayer(const engine::Vector3& position);
  // Damages each living soldier whose neck hit box lies within `radius`, once each, and
  // returns how many were damaged.
  static int HurtSoldiers(const engine::Vector3& position, float radius, float damage, float force,
                          const engine::Vector3& dir, bool ShotbyMainplayer, bool Damagecausedbymainplayer);
};

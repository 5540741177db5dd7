#pragma once
// A part of a soldier's body that bullets and blasts hit: it multiplies the damage by
// its part's multiplier (a neck more than a leg) and hands it to the soldier's health.
// Its own rigid body, when it has one, is the part of the ragdoll that a push moves.
#include "platform/core/core.h"

namespace soldiers {

class HealthScript;

class HitBox : public engine::Behaviour {
 public:
  float damageMultiplier = 1.0f;
  engine::Handle<HealthScript> myScript;  // the soldier's health; found up the hierarchy when unset
  bool IsAITeam = false;                  // the hit box belongs to an AI-team soldier

  void Awake() override;

  // A hit of the game's guns and blasts: a push of `force` along `dir`, then the damage
  // times the multiplier with the two flags of who dealt it (see HealthScript).
  void ApplyDamage(float damage, float force, const engine::Vector3& dir, bool ShotbyMainplayer,
                   bool Damagecausedbymainplayer);
  // The package's own hits: no push, no flags.
  void ApplyDamage(float damage);
  // Pushes the body part on the next frame, once a death may have made it loose.
  void AddForceVector(const engine::Vector3& force);
  // Every hit is kept a while: how hard the soldier was hit lately.
  void StoreDamageTakenRecently(float damage);
  float DamageTakenRecently() const;
  static constexpr float kRecentSeconds = 2.0f;

  HealthScript* Health() const { return myScript.Get(); }
  // The soldier of this hit box still has health (a hit box without one has none).
  bool HasLivingSoldier() const;
  engine::Vector3 LastForce() const { return lastForce_; }

 private:
  engine::Routine Push(engine::Vector3 force);
  engine::Vector3 lastForce_{0.0f};
  float recentDamage_ = 0.0f;
  double recentSince_ = -1.0;  // game time of the first hit of the current window
};

}  // namespace soldiers

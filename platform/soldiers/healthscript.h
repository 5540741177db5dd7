#pragma once
// A soldier's health and shields, and its death. Damage reaches it through its hit
// boxes. Two flags say who dealt it: a gunshot of the local player (`Isshot`) counts
// its kill when the hit is lethal; explosive damage of the local player
// (`Isdamagecausebygrenades`) counts it in the death handling. The counting, the end of
// the level and the death effects belong to the game (SoldierGame); a gunshot kill that
// ends the level keeps the soldier standing, alive in name, until the game's finishing
// shot runs its death handling.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace soldiers {

class HealthScript : public engine::Behaviour {
 public:
  float health = 100.0f;
  float shields = 0.0f;           // taken before health
  bool CheckIsAIteam = true;      // a gunshot kill of this soldier counts
  bool Isdead = false;            // the death handling has run
  bool IsFinalChar = false;       // its kill ended the level; the finishing shot is still to come

  // ---- the body at death ----
  // Set free at death, with the listed colliders switched on; none listed: the hit boxes'.
  std::vector<engine::Handle<engine::Rigidbody>> ragdollBodies;
  std::vector<engine::Handle<engine::Collider>> ragdollColliders;
  engine::Handle<engine::Animator> animator;  // off at death unless a death animation plays
  bool useDeathAnimation = false;             // the game chose an animation for this death
  float remoteBodySeconds = 15.0f;            // online, another client's copy goes this long after

  // Takes `damage` from the shields first, the rest from health.
  void ReduceHealthAndShields(float damage);
  // Damage through a hit box (already multiplied by the hit box).
  void Damage(float damage, bool Isshot, bool Isdamagecausebygrenades);
  // The death handling, once per soldier: the game's death effects, the body's end,
  // the game's count; then the health script switches itself off.
  void DeathCheck(bool Deathbygrenades);
  // The body's part of a death: it falls as a ragdoll (or plays its death animation),
  // its aim and gun stop, and the health script switches off.
  void KillAI();
  // Online, another client ran this soldier's death handling: the copy here dies the
  // same way and counts nothing. Once per soldier.
  void DeathCheck_RPC();
  // Takes the soldier off the network (nothing of the game calls it).
  void delayDestroyPhoton();

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("delayDestroyPhoton", &HealthScript::delayDestroyPhoton);
  }

  bool IsAlive() const { return health > 0.0f && !Isdead; }

 private:
  // A hurt soldier looks round for whoever hurt it and may sidestep.
  void ReactToHit();
};

}  // namespace soldiers

/*
 * Takes damage off a soldier and runs its death once, on the client that caused it or on a copy
 * told of it. Damage either leaves the soldier hurt, parks it for the finishing shot, or goes on
 * to DeathCheck, which relays and counts the death. DeathCheck_RPC is the receiving side and does
 * neither. Both use KillAI to bring the body down, with `Isdead` guarding the death and the
 * enabled state guarding the body.
 */
#include "platform/soldiers/healthscript.h"

#include "platform/soldiers/basescript.h"
#include "platform/soldiers/gunscript.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/rotatetoaimgunscript.h"
#include "platform/soldiers/soldierworld.h"
#include "platform/soldiers/soundscript.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace soldiers {

void HealthScript::ReduceHealthAndShields(float damage) {
  if (damage <= 0.0f) return;
  // With 20 shields and 100 health, 30 damage takes all 20 shields and leaves 90 health. Health
  // may drop below zero here; DeathCheck sets it back to 0.
  const float absorbed = shields > 0.0f ? (damage < shields ? damage : shields) : 0.0f;
  shields -= absorbed;
  health -= damage - absorbed;
}

void HealthScript::Damage(float damage, bool Isshot, bool Isdamagecausebygrenades) {
  if (Isdead) return;
  ReduceHealthAndShields(damage);
  if (health > 0.0f) {
    ReactToHit();
    return;
  }
  // Shots at a soldier already waiting for the finishing shot count nothing more.
  if (IsFinalChar) return;
  // The game is asked only for gunshots on a soldier that counts. On true, `Isdead` stays false so
  // that a later DeathCheck can still run.
  if (CheckIsAIteam && Isshot && SoldierWorld::Of().Game().CountShotKill(*this)) {
    IsFinalChar = true;
    return;
  }
  DeathCheck(Isdamagecausebygrenades);
}

void HealthScript::DeathCheck(bool Deathbygrenades) {
  if (Isdead) return;
  // Marked first: whatever the game does from here cannot run this soldier's death twice.
  Isdead = true;
  if (health > 0.0f) health = 0.0f;
  SoldierGame& game = SoldierWorld::Of().Game();
  game.OnDeathStarted(*this);
  KillAI();
  if (BaseScript* base = GetComponent<BaseScript>()) base->KillAI();
  // Counting the death may take the soldier off the network: the others hear of it first.
  if (game.IsMultiplayer()) game.RelayDeath(*this);
  game.OnDeathCounted(*this, Deathbygrenades);
  SetEnabled(false);
}

void HealthScript::DeathCheck_RPC() {
  if (Isdead) return;
  Isdead = true;
  health = 0.0f;
  SoldierGame& game = SoldierWorld::Of().Game();
  game.OnRemoteDeath(*this);
  // Sent before KillAI, which may switch the animator off again.
  GetGameObject().SendMessage("EnableAnimatorScript", {}, SendMessageOptions::DontRequireReceiver);
  KillAI();
  if (BaseScript* base = GetComponent<BaseScript>()) base->KillAI();
  SetEnabled(false);
}

void HealthScript::delayDestroyPhoton() { SoldierWorld::Of().Game().DestroyOnNetwork(GetGameObject()); }

void HealthScript::KillAI() {
  Debug::Log("Kill Ai");
  SoldierGame& game = SoldierWorld::Of().Game();
  if (game.IsMultiplayer()) game.OnSoldierDown(*this);
  // Online, a client that does not think for the soldier only lets its copy fall and go.
  const bool remoteCopy = game.IsMultiplayer() && !game.IsMasterClient();
  if (remoteCopy) {
    useDeathAnimation = false;
    Destroy(&GetGameObject(), remoteBodySeconds);
  }
  // For the client in charge, a disabled script means the body is already down, so a second call
  // stops here. A remote copy goes on even when disabled.
  if (!remoteCopy && !Enabled()) return;
  std::vector<Rigidbody*> bodies;
  for (const Handle<Rigidbody>& b : ragdollBodies)
    if (Rigidbody* body = b.Get()) bodies.push_back(body);
  // The hit boxes are used only when the list itself is empty, not when its handles have gone
  // null.
  if (ragdollBodies.empty())
    for (HitBox* box : GetGameObject().GetComponentsInChildren<HitBox>(true))
      if (Rigidbody* body = box->GetComponent<Rigidbody>()) bodies.push_back(body);
  for (Rigidbody* body : bodies) body->SetIsKinematic(false);
  for (const Handle<Collider>& c : ragdollColliders)
    if (Collider* collider = c.Get()) collider->SetEnabled(true);
  if (RotateToAimGunScript* aim = GetComponent<RotateToAimGunScript>()) aim->SetEnabled(false);
  Animator* body = animator.Get();
  if (body && !useDeathAnimation) {
    body->SetEnabled(false);  // the ragdoll takes over
  } else {
    // Also reached without an animator, whatever `useDeathAnimation` says.
    GetGameObject().SendMessage("PlayDeathAnimation", {}, SendMessageOptions::DontRequireReceiver);
  }
  if (GunScript* gun = GetComponent<GunScript>()) gun->SetEnabled(false);
  SetEnabled(false);
}

void HealthScript::ReactToHit() {
  if (SoundScript* voice = GetComponent<SoundScript>()) voice->OnHurt();
  if (TargetScript* targets = GetComponent<TargetScript>()) targets->CheckForLOSAwareness();
  if (BaseScript* base = GetComponent<BaseScript>()) base->CheckToSeeIfWeShouldDodge();
}

}  // namespace soldiers

/*
 * Turns a hit on one body part into scaled damage for the soldier and a delayed push on that part.
 * Both ApplyDamage forms record the scaled damage before passing it to HealthScript. The push
 * waits a frame, because a lethal hit frees the ragdoll only while the damage is handled.
 */
#include "platform/soldiers/hitbox.h"

#include "platform/physics/rigidbody.h"
#include "platform/soldiers/healthscript.h"

using namespace engine;

namespace soldiers {

void HitBox::Awake() {
  if (!myScript) myScript = GetGameObject().GetComponentInParent<HealthScript>(true);
}

void HitBox::ApplyDamage(float damage, float force, const Vector3& dir, bool ShotbyMainplayer,
                         bool Damagecausedbymainplayer) {
  if (force != 0.0f) AddForceVector(dir * force);
  StoreDamageTakenRecently(damage * damageMultiplier);
  if (HealthScript* health = myScript.Get())
    health->Damage(damage * damageMultiplier, ShotbyMainplayer, Damagecausedbymainplayer);
}

void HitBox::ApplyDamage(float damage) {
  StoreDamageTakenRecently(damage * damageMultiplier);
  if (HealthScript* health = myScript.Get()) health->Damage(damage * damageMultiplier, false, false);
}

void HitBox::AddForceVector(const Vector3& force) {
  lastForce_ = force;
  if (GetGameObject().ActiveInHierarchy()) StartCoroutine(Push(force));
}

void HitBox::StoreDamageTakenRecently(float damage) {
  const double now = Time::GameTimeAsDouble();
  // The window is fixed from its first hit and does not slide: hits at 0 s and 1.5 s add up, while
  // one at 2.5 s starts again from zero.
  if (recentSince_ < 0.0 || now - recentSince_ > kRecentSeconds) {
    recentSince_ = now;
    recentDamage_ = 0.0f;
  }
  recentDamage_ += damage;
}

float HitBox::DamageTakenRecently() const {
  if (recentSince_ < 0.0 || Time::GameTimeAsDouble() - recentSince_ > kRecentSeconds) return 0.0f;
  return recentDamage_;
}

bool HitBox::HasLivingSoldier() const {
  const HealthScript* health = myScript.Get();
  return health && health->health > 0.0f;
}

// The force is taken by value because the coroutine outlives the caller's vector.
Routine HitBox::Push(Vector3 force) {
  // The death that a hit causes frees the ragdoll only after the hit itself.
  co_await NextFrame();
  Rigidbody* body = GetComponent<Rigidbody>();
  if (body && !body->IsKinematic()) body->AddForce(force, ForceMode::Impulse);
}

}  // namespace soldiers

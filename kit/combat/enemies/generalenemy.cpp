/*
 * Turns trigger contacts and weapon hits into calls on the health companion, and strikes the hero
 * on a timer. OnTriggerEnter and OnTriggerExit maintain playerInRange, which Update reads. Death,
 * respawn readiness and revival are all answered from the health component, so without it the
 * object deactivates itself.
 */
#include "kit/combat/enemies/generalenemy.h"

#include "kit/combat/enemies/generalenemieshealth.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"

namespace QVX::Armory {

void GeneralEnemy::AwakeExtended() {
  enemyHealth.Reset(GetGameObject().GetComponent<GeneralEnemiesHealth>());
  actualAnimator.Reset(GetGameObject().GetComponent<engine::Animator>());
  if (!enemyHealth) {
    engine::Debug::LogWarning("WARNING: you need a enemyHealth component for this enemy");
    GetGameObject().SetActive(false);
    return;
  }
  if (!actualAnimator && showOptionalWarnings)
    engine::Debug::LogWarning("WARNING: there is no actualAnimator component for this enemy");
}

// The hero can touch the trigger with the collider on its own object or with its separate
// rigidbody collider, so both are accepted.
bool GeneralEnemy::IsPlayerHero(engine::Collider& other) {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (!hero) return false;
  return &other.GetGameObject() == &hero->GetGameObject() || &other == hero->CharacterRigidBodyCollider();
}

void GeneralEnemy::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayerHero(other)) playerInRange = true;
  GenericPhyBullet* bullet = GenericPhyBullet::CarriedBy(other);
  GenericWeapon* weapon = bullet ? bullet->LinkedWeapon() : nullptr;
  if (!weapon) return;
  lastGenericWeaponBase.Reset(weapon);
  // Bullet contact goes straight to the health component. The cast drops the fraction, so a Damage
  // of 33.9 takes 33 points.
  if (GeneralEnemiesHealth* health = enemyHealth.Get())
    health->TakeDamage(static_cast<int>(weapon->Damage), bullet->GetTransform().Position(), "");
}

void GeneralEnemy::OnTriggerExit(engine::Collider& other) {
  if (IsPlayerHero(other)) playerInRange = false;
}

void GeneralEnemy::Update() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  GeneralEnemiesHealth* health = enemyHealth.Get();
  if (!hero || !health) return;
  timer += engine::Time::DeltaTime();
  // The timer keeps running while the hero is out of range. With an interval of 0.5, a hero who
  // steps in 2 seconds after the last strike is hit on the next Update, and then at most once per
  // half second.
  if (timer >= timeBetweenAttacks && playerInRange) {
    timer = 0.0f;
    if (hero->GetLife() > 0.0f && health->currentHealth > 0) hero->ReceiveAttack(damageWhenAttack, ATTACK_ZONE);
  }
  if (hero->GetLife() <= 0.0f)
    if (engine::Animator* animator = actualAnimator.Get()) animator->SetTrigger("PlayerDead");
}

bool GeneralEnemy::GetDead() {
  GeneralEnemiesHealth* health = enemyHealth.Get();
  return health && health->isDead;
}

bool GeneralEnemy::GetCanBeRespawned() {
  GeneralEnemiesHealth* health = enemyHealth.Get();
  // isDead has to be tested too, because deadTime also grows while the enemy lives. With a
  // respawnTime of 2 the enemy is ready once deadTime reaches 2.
  return health && health->isDead && health->deadTime >= respawnTime;
}

void GeneralEnemy::GetShootedExtended(QVX::Generic::GenericWeaponBase* /*weapon*/, const engine::Vector3& /*o*/,
                                      const engine::Vector3& p, float /*strikeSpeed*/, float lifeDamage) {
  if (GeneralEnemiesHealth* health = enemyHealth.Get()) health->TakeDamage(static_cast<int>(lifeDamage), p, "");
}

void GeneralEnemy::Kill(QVX::Generic::GenericWeaponBase* /*weapon*/, const engine::Vector3& /*o*/,
                        const engine::Vector3& p, float /*strikeSpeed*/, bool /*forceEnemyExplosion*/) {
  if (GeneralEnemiesHealth* health = enemyHealth.Get()) health->TakeDamage(KILL_DAMAGE, p, "");
}

// It goes back to where its health first stood, whatever the caller asks.
void GeneralEnemy::Resurrect(const engine::Vector3& /*position*/) {
  // There is no test for being dead, so the respawner's first pass also sends a living enemy home
  // with full health.
  if (GeneralEnemiesHealth* health = enemyHealth.Get()) health->Restore();
}

}  // namespace QVX::Armory

#pragma once
// The simple melee enemy: it strikes the player's hero every `timeBetweenAttacks`
// while the hero stands in its trigger. Health and walking live in its two companions.
#include "kit/foundations/genericenemybase.h"

namespace engine {
class Animator;
}

namespace QVX::Armory {

class GeneralEnemiesHealth;

class GeneralEnemy : public QVX::Generic::GenericEnemyBase {
 public:
  static constexpr int KILL_DAMAGE = 100;
  static constexpr const char* ATTACK_ZONE = "Attack in General Enemy -> Update";

  float timeBetweenAttacks = 0.5f;
  bool showOptionalWarnings = false;
  engine::Handle<GeneralEnemiesHealth> enemyHealth;
  engine::Handle<engine::Animator> actualAnimator;
  bool playerInRange = false;
  float timer = 0.0f;

  void AwakeExtended() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool GetDead() override;
  void GetShootedExtended(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                          float strikeSpeed, float lifeDamage) override;
  bool GetCanBeRespawned() override;
  void Resurrect(const engine::Vector3& position) override;
  void Kill(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
            float strikeSpeed, bool forceEnemyExplosion) override;

 private:
  static bool IsPlayerHero(engine::Collider& other);
};

}  // namespace QVX::Armory

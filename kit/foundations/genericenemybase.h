#pragma once
// Base of every kit enemy. Each enemy joins the class-wide list when it wakes and
// leaves it when it is destroyed; a hit remembers the weapon that caused it.
#include <string>
#include <vector>

#include "kit/foundations/genericweaponbase.h"
#include "kit/foundations/liveregistry.h"

namespace QVX::Generic {

class GenericEnemyBase : public engine::Behaviour {
 public:
  float detectionDistance = 50.0f;
  float damageWhenAttack = 10.0f;
  float respawnTime = 6.0f;
  engine::Handle<GenericWeaponBase> lastGenericWeaponBase;  // the weapon of the last hit

  // Every enemy alive now, in the order they woke: a snapshot, safe to walk while
  // enemies wake or are destroyed.
  static std::vector<engine::Handle<GenericEnemyBase>> EnemyList();

  void Awake() final;
  void OnDestroy() final;

  void GetShooted(GenericWeaponBase* actualWeapon, const engine::Vector3& o, const engine::Vector3& p,
                  float strikeSpeed, float lifeDamage, const std::string& zone);
  bool GetExplosionExtraForceAllowed() const;

  virtual void AwakeExtended() {}
  virtual bool GetDead() { return false; }
  virtual void GetShootedExtended(GenericWeaponBase* /*weapon*/, const engine::Vector3& /*o*/,
                                  const engine::Vector3& /*p*/, float /*strikeSpeed*/, float /*lifeDamage*/) {}
  virtual bool GetCanBeRespawned() { return true; }
  virtual void Resurrect(const engine::Vector3& /*position*/) {}
  virtual void SetKillerBehaviour() {}
  virtual void Kill(GenericWeaponBase* /*weapon*/, const engine::Vector3& /*o*/, const engine::Vector3& /*p*/,
                    float /*strikeSpeed*/, bool /*forceEnemyExplosion*/) {}
  virtual void SetGeneralTarget(bool /*hasGT*/, const engine::Vector3& /*target*/, float /*t*/) {}

 private:
  static LiveRegistry<GenericEnemyBase> enemyList;
};

}  // namespace QVX::Generic

/*
 * Keeps the registry of living enemies and routes hits: GetShooted records the weapon before
 * handing the hit to the subclass, so GetExplosionExtraForceAllowed can later answer for it.
 */
#include "kit/foundations/genericenemybase.h"

namespace QVX::Generic {

LiveRegistry<GenericEnemyBase> GenericEnemyBase::enemyList;

std::vector<engine::Handle<GenericEnemyBase>> GenericEnemyBase::EnemyList() { return enemyList.Snapshot(); }

void GenericEnemyBase::Awake() {
  enemyList.Add(this);
  // Runs after joining the list, so a subclass hook already finds its enemy there.
  AwakeExtended();
}

// Only the destroyed enemy leaves: the others stay reachable by blasts and targeting.
void GenericEnemyBase::OnDestroy() { enemyList.Remove(this); }

void GenericEnemyBase::GetShooted(GenericWeaponBase* actualWeapon, const engine::Vector3& o, const engine::Vector3& p,
                                  float strikeSpeed, float lifeDamage, const std::string& /*zone*/) {
  // A hit without a weapon keeps the earlier one.
  if (actualWeapon) lastGenericWeaponBase.Reset(actualWeapon);
  GetShootedExtended(actualWeapon, o, p, strikeSpeed, lifeDamage);
}

bool GenericEnemyBase::GetExplosionExtraForceAllowed() const {
  if (GenericWeaponBase* weapon = lastGenericWeaponBase.Get()) return weapon->ExplosionExtraForceAllowed;
  engine::Debug::Log("There is no lastGenericWeaponBase");
  return false;
}

}  // namespace QVX::Generic

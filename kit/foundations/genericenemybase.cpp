#include "kit/foundations/genericenemybase.h"

#include <algorithm>

namespace QVX::Generic {

std::vector<engine::Handle<GenericEnemyBase>> GenericEnemyBase::enemyList;

const std::vector<engine::Handle<GenericEnemyBase>>& GenericEnemyBase::EnemyList() {
  std::erase_if(enemyList, [](const engine::Handle<GenericEnemyBase>& h) { return !h; });
  return enemyList;
}

void GenericEnemyBase::Awake() {
  enemyList.emplace_back(this);
  AwakeExtended();
}

void GenericEnemyBase::OnDestroy() {
  // Only the destroyed enemy leaves: the others stay reachable by blasts and targeting.
  std::erase_if(enemyList, [this](const engine::Handle<GenericEnemyBase>& h) { return !h || h.Get() == this; });
}

void GenericEnemyBase::GetShooted(GenericWeaponBase* actualWeapon, const engine::Vector3& o, const engine::Vector3& p,
                                  float strikeSpeed, float lifeDamage, const std::string& /*zone*/) {
  if (actualWeapon) lastGenericWeaponBase.Reset(actualWeapon);
  GetShootedExtended(actualWeapon, o, p, strikeSpeed, lifeDamage);
}

bool GenericEnemyBase::GetExplosionExtraForceAllowed() const {
  if (GenericWeaponBase* weapon = lastGenericWeaponBase.Get()) return weapon->ExplosionExtraForceAllowed;
  engine::Debug::Log("There is no lastGenericWeaponBase");
  return false;
}

}  // namespace QVX::Generic

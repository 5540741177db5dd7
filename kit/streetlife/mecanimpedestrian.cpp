/*
 * Feeds both enemy callbacks, a shot and a kill, into the same HitPedestrian call. StartExtended
 * has to run first, because it fills the handle that HitPedestrian reads. If the object carries no
 * GenericIndividual, or that one is gone, hits are dropped.
 */
#include "kit/streetlife/mecanimpedestrian.h"

#include "kit/crowdsim/genericindividual.h"

namespace QVX::Streetlife {

void MecanimPedestrian::StartExtended() {
  QVX::Crowdsim::GenericIndividual* pedestrian = GetComponent<QVX::Crowdsim::GenericIndividual>();
  actualPedestrianIndividual.Reset(pedestrian);
  manualEnemy = true;
  hudName = HUD_NAME;
  if (pedestrian) pedestrian->hudName = HUD_NAME;
}

void MecanimPedestrian::GetShootedExtendedEvenMore(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o,
                                                   const engine::Vector3& p, float strikeSpeed, float /*lifeDamage*/) {
  HitPedestrian(weapon, o, p, strikeSpeed);
}

void MecanimPedestrian::KillExtended(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o,
                                     const engine::Vector3& p, float strikeSpeed, bool /*forceEnemyExplosion*/) {
  HitPedestrian(weapon, o, p, strikeSpeed);
}

void MecanimPedestrian::HitPedestrian(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& origin,
                                      const engine::Vector3& direction, float strikeSpeed) {
  QVX::Crowdsim::GenericIndividual* pedestrian = actualPedestrianIndividual.Get();
  if (!pedestrian) return;
  // The damage is the weapon's own figure; the lifeDamage argument of the shot callback is
  // ignored. A hit that comes without a weapon counts as 100.
  const float damage = weapon ? weapon->damage : DAMAGE_WITHOUT_WEAPON;
  pedestrian->ReceiveHit(weapon, origin, direction, damage, strikeSpeed);
}

}  // namespace QVX::Streetlife

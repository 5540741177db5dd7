#pragma once
// Makes a pedestrian shootable like an enemy: the enemy base takes the hero's bullets,
// explosions and run-overs, and every shot or kill it reports becomes a hit on the
// pedestrian, whose own life rule decides what happens. The enemy logic itself stays off.
#include <string>

#include "kit/combat/enemies/genericenemy.h"

namespace QVX::Crowdsim {
class GenericIndividual;
}

namespace QVX::Streetlife {

class MecanimPedestrian : public QVX::Armory::GenericEnemy {
 public:
  static inline const std::string HUD_NAME = "PEDESTRIAN";
  static constexpr float DAMAGE_WITHOUT_WEAPON = 100.0f;

  engine::Handle<QVX::Crowdsim::GenericIndividual> actualPedestrianIndividual;

  void StartExtended() override;
  void GetShootedExtendedEvenMore(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o,
                                  const engine::Vector3& p, float strikeSpeed, float lifeDamage) override;
  void KillExtended(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                    float strikeSpeed, bool forceEnemyExplosion) override;

 private:
  void HitPedestrian(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& origin,
                     const engine::Vector3& direction, float strikeSpeed);
};

}  // namespace QVX::Streetlife

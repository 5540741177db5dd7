#pragma once
// One of the hero's pooled grenades: thrown at 50 toward the aimed point.
#include "kit/combat/projectiles/phyexplosiveprojectile.h"

namespace QVX::Armory {

class GenericPhyGrenade : public PhyExplosiveProjectile {
 public:
  static constexpr float SPEED = 50.0f;

  GenericPhyGrenade() : PhyExplosiveProjectile(SPEED) {}
  void LaunchGrenade(MainCharacter* shooter, GenericWeapon* weapon) { Launch(shooter, weapon); }
};

}  // namespace QVX::Armory

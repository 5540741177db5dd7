#pragma once
// One of the hero's four missiles: launched at 30 toward the aimed point, nose along
// its flight.
#include "kit/combat/projectiles/phyexplosiveprojectile.h"

namespace QVX::Armory {

class GenericPhyMisil : public PhyExplosiveProjectile {
 public:
  static constexpr float SPEED = 30.0f;

  GenericPhyMisil() : PhyExplosiveProjectile(SPEED) {}
  // The missile starts from the weapon's launch zone; the last three are not used.
  void ThrowMisil(MainCharacter* shooter, GenericWeapon* weapon, const engine::Vector3& position,
                  const engine::Quaternion& rotation, const engine::Vector3& direction);
  void LateUpdate() override;
};

}  // namespace QVX::Armory

// The hero's calls into the projectiles of its pools and the surface effect of its
// bullets' hits.
#include "kit/combat/maincharacter.h"

namespace QVX::Armory {

void MainCharacter::LaunchBullet(engine::GameObject& /*bullet*/, GenericWeapon& /*weapon*/) {}

void MainCharacter::LaunchGrenade(engine::GameObject& /*grenade*/, GenericWeapon& /*weapon*/) {}

void MainCharacter::LaunchMisil(engine::GameObject& /*misil*/, GenericWeapon& /*weapon*/) {}

bool MainCharacter::MisilInFlight(engine::GameObject& misil) { return misil.ActiveSelf(); }

void MainCharacter::CatchBulletHit(const engine::RaycastHit& /*hit*/) {}

}  // namespace QVX::Armory

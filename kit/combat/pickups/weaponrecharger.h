#pragma once
// The six weapon rechargers: pickup boxes that refill every weapon of one kind that the
// player's hero carries. They differ only in the hero's reload they call, so they are
// one class template with one name per kind.
#include "kit/combat/maincharacter.h"
#include "kit/combat/pickups/genericreinforcementbox.h"

namespace QVX::Armory {

template <void (MainCharacter::*Reload)()>
class WeaponRecharger : public GenericReinforcementBox {
 public:
  void BoxAction() override {
    GenericReinforcementBox::BoxAction();
    if (MainCharacter* hero = MainCharacter::Singleton.Get()) (hero->*Reload)();
  }
};

using WeaponRecharger_BasicGun = WeaponRecharger<&MainCharacter::ReloadBasicGunTypeWeapons>;
using WeaponRecharger_ShotGun = WeaponRecharger<&MainCharacter::ReloadShotGunTypeWeapons>;
using WeaponRecharger_Rifle = WeaponRecharger<&MainCharacter::ReloadAKTypeWeapons>;
using WeaponRecharger_MachineGun = WeaponRecharger<&MainCharacter::ReloadMachineGunTypeWeapons>;
using WeaponRecharger_Bazooka = WeaponRecharger<&MainCharacter::ReloadBazookaTypeWeapons>;
using WeaponRecharger_GrenadeLauncher = WeaponRecharger<&MainCharacter::ReloadGrenadeLauncherTypeWeapons>;

}  // namespace QVX::Armory

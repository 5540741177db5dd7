#pragma once
// The demo level's armory: the six weapon templates (one per family and kind), the
// hero's weapon clips and projectile templates, and a wall of targets far ahead of the
// hero, beyond the pit, to fire at.
namespace QVX::Armory {
class MainCharacter;
}

namespace scenes {

// The weapons the demo hero carries, in wheel order.
inline constexpr const char* kKitWeapons[] = {"Pistol", "Shotgun", "Rifle", "MachineGun", "Bazooka",
                                             "GrenadeLauncher"};

void RegisterKitArmoryTemplates();
// Gives the hero its weapons, weapon clips and pools; call before its first frame.
void ArmKitHero(QVX::Armory::MainCharacter& hero);
void BuildKitTargets();

}  // namespace scenes

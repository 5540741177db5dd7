#pragma once
// One weapon the hero carries: its kind, damage, magazine, dispersion, firing pace,
// recoil and aiming values, muzzle flash and shot sound. The hero builds its weapons
// from templates that carry this component and reads their values for every shot;
// what a weapon's projectiles hit reads the damage of the weapon that fired them.
#include <string>

#include "kit/foundations/genericweaponbase.h"
#include "platform/core/core.h"

namespace engine {
struct AudioClip;
}

namespace QVX::Armory {

class MainCharacter;
class SoundPool;

class GenericWeapon : public QVX::Generic::GenericWeaponBase {
 public:
  enum class WeaponType { basicGun = 0, shotgun = 1, rifle = 2, machinegun = 3, bazooka = 4, grenadeLauncher = 5,
                          noWeapon = 6 };
  static constexpr float FLASH_TIME = 0.2f;
  static constexpr int SOUND_POOL_SIZE = 24;

  std::string weaponName = "Generic Weapon";
  WeaponType weaponType = WeaponType::basicGun;
  float Damage = 40.0f;
  int MaxBullets = 30;
  int ActualBullets = 30;
  int BulletsPerShoot = 1;
  float Dispersion = 0.05f;
  float ShootMinTime = 0.0f;
  float ShootSpeed = 2.0f;
  bool RecoilEnabled = false;
  float RecoilSpeed = 1.0f;
  engine::Vector3 aimOffset{-0.085f, 0.0f, 0.0f};
  engine::Vector3 aimRotation{0.0f};
  float aimFOV = 31.0f;
  const engine::AudioClip* shootSound = nullptr;
  engine::Handle<engine::GameObject> Model;
  engine::Handle<MainCharacter> linkedMainCharacter;  // fired the last shot

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void NewShoot(MainCharacter* character);
  void Reload() { ActualBullets = MaxBullets; }
  void ReloadOne();
  bool GetWeNeedAmmo() const { return ActualBullets <= 0; }
  void DecreaseActualWeaponActualBullets(const std::string& zone);
  engine::Transform* LaunchZone() const {
    engine::GameObject* zone = launchZone.Get();
    return zone ? &zone->GetTransform() : nullptr;
  }
  engine::GameObject* WeaponFlash() const { return weaponFlash.Get(); }
  SoundPool* ShootSoundPool() const { return shootSoundPool.Get(); }
  float FlashTime() const { return flashTime; }

 private:
  void ShowFlash(bool on);

  engine::Handle<engine::GameObject> launchZone;
  engine::Handle<engine::GameObject> weaponFlash;
  float flashTime = 0.0f;
  engine::Handle<SoundPool> shootSoundPool;
};

}  // namespace QVX::Armory

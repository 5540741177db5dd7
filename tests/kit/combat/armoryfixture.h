#pragma once
// The hero fixture with weapons: weapon templates built from a short spec, clips for
// the weapon animation player, and plain projectile templates for the pools.
#include <string>
#include <vector>

#include "herofixture.h"
#include "kit/combat/genericweapon.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/animation/animation.h"
#include "platform/core/templates.h"

struct WeaponSpec {
  std::string name;
  QVX::Armory::GenericWeapon::WeaponType type;
  int maxBullets = 30;
  int bulletsPerShoot = 1;
  float shootMinTime = 0.0f;
  bool recoil = false;
  const engine::AudioClip* sound = nullptr;
};

class ArmoryTest : public HeroTest {
 protected:
  using WeaponType = QVX::Armory::GenericWeapon::WeaponType;
  using WeaponState = QVX::Armory::MainCharacter::WeaponState;

  ArmoryTest() {
    for (const char* projectile : {"TestBullet", "TestGrenade", "TestMisil"})
      engine::Templates::Register(projectile, [](engine::GameObject&) {});
  }

  static void RegisterWeapon(const WeaponSpec& spec) {
    engine::Templates::Register(spec.name, [spec](engine::GameObject& root) {
      auto* w = root.AddComponent<QVX::Armory::GenericWeapon>();
      w->weaponName = spec.name;
      w->weaponType = spec.type;
      w->MaxBullets = w->ActualBullets = spec.maxBullets;
      w->BulletsPerShoot = spec.bulletsPerShoot;
      w->ShootMinTime = spec.shootMinTime;
      w->RecoilEnabled = spec.recoil;
      w->shootSound = spec.sound;
      for (const char* part : {"Model", "LaunchZone", "WeaponFlash"})
        engine::GameObject::Create(part, &root.GetTransform());
    });
  }

  // A player hero carrying `weapons` in order, set up after one frame.
  QVX::Armory::MainCharacter* MakeArmedHero(const std::vector<WeaponSpec>& weapons, bool withClips = false,
                                            const std::string& name = "MainCharacter") {
    QVX::Armory::MainCharacter* hero = MakeHero(name);
    for (const WeaponSpec& spec : weapons) {
      if (!engine::Templates::Exists(spec.name)) RegisterWeapon(spec);
      hero->weaponTemplateList.push_back({spec.name});
    }
    hero->genericBullet = {"TestBullet"};
    hero->genericGrenade = {"TestGrenade"};
    hero->genericMisil = {"TestMisil"};
    if (withClips) {
      auto* clips = Part(*hero, "MainMesh")->AddComponent<engine::Animation>();
      clips->AddClip("Weapon_All", 1.0f);
      for (const char* family : {"Rifle", "Machinegun", "Bazooka"})
        for (const char* suffix : {"Guard", "Shoot"})
          clips->AddClip(std::string("Weapon_") + family + suffix, kShootClip);
    }
    Frames(1);
    return hero;
  }

  static engine::GameObject* Part(QVX::Armory::MainCharacter& hero, const std::string& name) {
    return QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero.GetTransform(), name);
  }

  void HoldFire(bool down) { Device().SetMouseButton(0, down); }

  static constexpr float kShootClip = 1.0f;  // seconds at speed 1
};

#pragma once
// The hero fixture with weapons: weapon templates built from a short spec, clips for
// the weapon animation player, and projectile templates for the pools; the hero's view
// camera is the scene's main camera, so its projectiles launch.
#include <string>
#include <vector>

#include "herofixture.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/animation/animation.h"
#include "platform/core/templates.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/trailrenderer.h"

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
    engine::Templates::Register("TestBullet", [](engine::GameObject& root) {
      Body(root);
      root.AddComponent<engine::TrailRenderer>();
      root.AddComponent<QVX::Armory::GenericPhyBullet>();
    });
    engine::Templates::Register("TestGrenade", [](engine::GameObject& root) {
      Body(root);
      root.AddComponent<QVX::Armory::GenericPhyGrenade>();
    });
    engine::Templates::Register("TestMisil", [](engine::GameObject& root) {
      Body(root);
      root.AddComponent<QVX::Armory::GenericPhyMisil>();
    });
  }

  static void Body(engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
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
    Part(*hero, "FirstPersonCamera")->SetTag("MainCamera");
    Frames(1);
    return hero;
  }

  // One weapon of every kind, the shotgun twice (a refill reaches every weapon of its kind).
  static std::vector<WeaponSpec> EveryKindTwoShotguns() {
    return {{"Pistol", WeaponType::basicGun}, {"Pump", WeaponType::shotgun},      {"Pump2", WeaponType::shotgun},
            {"AK", WeaponType::rifle},        {"Minigun", WeaponType::machinegun}, {"RPG", WeaponType::bazooka},
            {"Launcher", WeaponType::grenadeLauncher}};
  }

  static engine::GameObject* Part(QVX::Armory::MainCharacter& hero, const std::string& name) {
    return QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero.GetTransform(), name);
  }

  void HoldFire(bool down) { Device().SetMouseButton(0, down); }

  static constexpr float kShootClip = 1.0f;  // seconds at speed 1
};

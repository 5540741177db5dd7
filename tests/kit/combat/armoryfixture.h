/*
 * Registers the three projectile templates when a test starts and turns WeaponSetup values into
 * weapon templates when a hero first asks for them. MakeArmedHero joins the two: it makes the
 * hero, gives it template names rather than objects, adds clips if wanted, tags the camera and
 * then runs one frame. The lists and the tag have to be filled in before that frame, because the
 * hero sets itself up from them there. Templates are found by name, so a weapon's name serves as
 * its identity.
 */
#pragma once
// The hero fixture with weapons: weapon templates built from a few fields, clips for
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

// Name and type have no default. {"AK", WeaponType::rifle} alone gives a silent weapon of 30
// bullets that fires one per shot, with no minimum time between shots and no recoil.
struct WeaponSetup {
  std::string name;
  QVX::Armory::GenericWeapon::WeaponType type;
  int maxBullets = 30;
  int bulletsPerShoot = 1;
  float shootMinTime = 0.0f;
  bool recoil = false;
  // Borrowed: the pointer is handed on to the weapons made from the template, so the clip has to
  // outlive them.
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

  // Gravity starts off, so a projectile does not drop by itself while a test follows its path.
  static void Body(engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
  }

  static void RegisterWeapon(const WeaponSetup& setup) {
    // The setup is captured by value: this runs whenever a copy is made, which can be long after
    // the caller's WeaponSetup is gone.
    engine::Templates::Register(setup.name, [setup](engine::GameObject& root) {
      auto* w = root.AddComponent<QVX::Armory::GenericWeapon>();
      w->weaponName = setup.name;
      w->weaponType = setup.type;
      // The weapon starts full, so a test can count shots down from maxBullets.
      w->MaxBullets = w->ActualBullets = setup.maxBullets;
      w->BulletsPerShoot = setup.bulletsPerShoot;
      w->ShootMinTime = setup.shootMinTime;
      w->RecoilEnabled = setup.recoil;
      w->shootSound = setup.sound;
      for (const char* part : {"Model", "LaunchZone", "WeaponFlash"})
        engine::GameObject::Create(part, &root.GetTransform());
    });
  }

  // A player hero carrying `weapons` in order, set up after one frame.
  QVX::Armory::MainCharacter* MakeArmedHero(const std::vector<WeaponSetup>& weapons, bool withClips = false,
                                            const std::string& name = "MainCharacter") {
    QVX::Armory::MainCharacter* hero = MakeHero(name);
    for (const WeaponSetup& setup : weapons) {
      // A name already registered keeps its first template. A second setup under the same name
      // with other values has no effect, so give a variant its own name.
      if (!engine::Templates::Exists(setup.name)) RegisterWeapon(setup);
      hero->weaponTemplateList.push_back({setup.name});
    }
    hero->genericBullet = {"TestBullet"};
    hero->genericGrenade = {"TestGrenade"};
    hero->genericMisil = {"TestMisil"};
    // The loops add six clips, from Weapon_RifleGuard to Weapon_BazookaShoot, beside Weapon_All.
    // They must be on the mesh before the frame below.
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
  static std::vector<WeaponSetup> EveryKindTwoShotguns() {
    return {{"Pistol", WeaponType::basicGun}, {"Pump", WeaponType::shotgun},      {"Pump2", WeaponType::shotgun},
            {"AK", WeaponType::rifle},        {"Minigun", WeaponType::machinegun}, {"RPG", WeaponType::bazooka},
            {"Launcher", WeaponType::grenadeLauncher}};
  }

  // Looks the part up by name below the hero. MakeArmedHero uses the result unchecked, so the
  // names it asks for have to exist in the hero that MakeHero builds.
  static engine::GameObject* Part(QVX::Armory::MainCharacter& hero, const std::string& name) {
    return QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero.GetTransform(), name);
  }

  // The button keeps its state over frames until the next call, so a burst is HoldFire(true), some
  // frames, HoldFire(false).
  void HoldFire(bool down) { Device().SetMouseButton(0, down); }

  static constexpr float kShootClip = 1.0f;  // seconds at speed 1
};

/*
 * Turns a table of weapon values into templates, adds the three projectile templates, and equips
 * the hero with all of them by name. Registering stores builders that run later on a new root, so
 * the names have to agree across the table, the header's weapon list and the hero's projectile
 * fields. The hero also gets its arm clips here, whose lengths matter to the firing rhythm. The
 * targets are plain solid crates that depend on none of this.
 */
#include "scenes/kit/kitarmory.h"

#include <string>

#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/animation/animation.h"
#include "platform/audio/audioclips.h"
#include "platform/core/core.h"
#include "platform/core/templates.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/trailrenderer.h"

namespace scenes {

using engine::GameObject;
using QVX::Armory::GenericWeapon;
using Type = GenericWeapon::WeaponType;

namespace {

// One row per weapon. A zero shootMinTime, as for the bazooka, sets no minimum wait of its own,
// and bulletsPerShoot is above 1 only for the shotgun.
struct WeaponSetup {
  const char* name;
  Type type;
  float damage;
  int magazine;
  int bulletsPerShoot;
  float dispersion;
  float shootMinTime;
  bool recoil;
  float shotSoundLength;
};

// Authored values of the demo weapons.
constexpr WeaponSetup kSetups[] = {
    {"Pistol", Type::basicGun, 30.0f, 12, 1, 0.02f, 0.3f, false, 0.4f},
    {"Shotgun", Type::shotgun, 20.0f, 8, 8, 0.3f, 0.8f, false, 0.9f},
    {"Rifle", Type::rifle, 40.0f, 30, 1, 0.05f, 0.12f, true, 0.5f},
    {"MachineGun", Type::machinegun, 25.0f, 100, 1, 0.15f, 0.08f, false, 0.3f},
    {"Bazooka", Type::bazooka, 100.0f, 4, 1, 0.0f, 0.0f, false, 1.2f},
    {"GrenadeLauncher", Type::grenadeLauncher, 100.0f, 6, 1, 0.1f, 0.8f, false, 0.8f},
};

// Clip lengths of the arms at speed 1: the shoot clips pace the rifle family's shots,
// and the bazooka's lasts past the missile's moment.
constexpr float kGuardClip = 1.0f;
// Longer than the rifle's minimum time of 0.12, just as the 0.2 below is longer than the machine
// gun's 0.08, so shortening a clip can speed up the fire even with the table unchanged.
constexpr float kRifleShootClip = 0.3f;
constexpr float kMachinegunShootClip = 0.2f;
constexpr float kBazookaShootClip = 1.2f;

void RegisterWeapon(const WeaponSetup& setup) {
  const engine::AudioClip* sound = engine::AudioClips::Register(std::string("KitShot_") + setup.name,
                                                                setup.shotSoundLength);
  // The row and the sound are captured by value, because the builder runs after this function has
  // returned.
  engine::Templates::Register(setup.name, [setup, sound](GameObject& root) {
    auto* weapon = root.AddComponent<GenericWeapon>();
    weapon->weaponName = setup.name;
    weapon->weaponType = setup.type;
    weapon->Damage = setup.damage;
    // A new weapon starts with a full magazine.
    weapon->MaxBullets = weapon->ActualBullets = setup.magazine;
    weapon->BulletsPerShoot = setup.bulletsPerShoot;
    weapon->Dispersion = setup.dispersion;
    weapon->ShootMinTime = setup.shootMinTime;
    weapon->RecoilEnabled = setup.recoil;
    // Set for every weapon, but it matters only where recoil is enabled, which in the table is the
    // rifle.
    weapon->RecoilSpeed = 2.0f;
    weapon->shootSound = sound;
    engine::Transform& t = root.GetTransform();
    GameObject::Create("Model", &t);
    // Shots leave from 0.6 ahead of the weapon's origin, with the flash 0.05 further out.
    GameObject::Create("LaunchZone", &t)->GetTransform().SetLocalPosition({0.0f, 0.05f, 0.6f});
    GameObject* flash = GameObject::Create("WeaponFlash", &t);
    flash->GetTransform().SetLocalPosition({0.0f, 0.05f, 0.65f});
    // Starts switched off, or the flash would show on a weapon that has not fired.
    flash->SetActive(false);
  });
}

// Only the grenade is given gravity and so flies in an arc; the bullet and the missile fly
// straight.
void ProjectileBody(GameObject& root, float radius, bool gravity) {
  root.AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
  root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
}

// Grenades and missiles blow up with the level's explosion effect and sound.
template <class Projectile>
void Explosive(GameObject& root) {
  auto* projectile = root.AddComponent<Projectile>();
  projectile->explosionParticle = {"KitExplosion"};
  // The clip is looked up when a projectile is built, not when its template is registered.
  // BuildKitArmoryProps registers it, so that has to run before the first grenade or missile
  // appears.
  projectile->explosionSound = engine::AudioClips::Find("KitExplosion");
}

}  // namespace

void RegisterKitArmoryTemplates() {
  for (const WeaponSetup& setup : kSetups) RegisterWeapon(setup);
  engine::Templates::Register("KitPhyBullet", [](GameObject& root) {
    ProjectileBody(root, 0.05f, false);
    root.AddComponent<engine::TrailRenderer>();
    GameObject::Create("Weapon_Bullet", &root.GetTransform())->AddComponent<engine::MeshRenderer>();
    root.AddComponent<QVX::Armory::GenericPhyBullet>();
  });
  engine::Templates::Register("KitPhyGrenade", [](GameObject& root) {
    ProjectileBody(root, 0.12f, true);
    Explosive<QVX::Armory::GenericPhyGrenade>(root);
  });
  engine::Templates::Register("KitPhyMisil", [](GameObject& root) {
    ProjectileBody(root, 0.15f, false);
    Explosive<QVX::Armory::GenericPhyMisil>(root);
  });
}

// The weapons are appended to the hero's list, so a second call would give it each weapon twice.
void ArmKitHero(QVX::Armory::MainCharacter& hero) {
  for (const char* name : kKitWeapons) hero.weaponTemplateList.push_back({name});
  hero.genericBullet = {"KitPhyBullet"};
  hero.genericGrenade = {"KitPhyGrenade"};
  hero.genericMisil = {"KitPhyMisil"};
  hero.mainTexture = "KitArms";
  hero.secondaryTexture = "KitArmsGloved";
  // The hero must already have a child called "MainMesh", as the result is used at once.
  GameObject* arms = QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero.GetTransform(), "MainMesh");
  auto* clips = arms->AddComponent<engine::Animation>();
  clips->AddClip("Weapon_All", kGuardClip, engine::WrapMode::Loop);
  const struct {
    const char* family;
    float shoot;
  } families[] = {{"Rifle", kRifleShootClip}, {"Machinegun", kMachinegunShootClip}, {"Bazooka", kBazookaShootClip}};
  // Names are joined from the parts: "Rifle" gives "Weapon_RifleGuard", which loops, and
  // "Weapon_RifleShoot", which is added without a loop mode. The family is spelled "Machinegun",
  // unlike the weapon's name "MachineGun", so one cannot be used for the other.
  for (const auto& f : families) {
    clips->AddClip(std::string("Weapon_") + f.family + "Guard", kGuardClip, engine::WrapMode::Loop);
    clips->AddClip(std::string("Weapon_") + f.family + "Shoot", f.shoot);
  }
}

void BuildKitTargets() {
  // A row of crates on the far ground, straight ahead of the hero's start.
  for (int i = -3; i <= 3; ++i) {
    GameObject* crate = GameObject::Create("TargetCrate");
    // Seven crates stand at x = -9 to 9. Being 2.5 wide and 3 apart they leave gaps of 0.5, and a
    // centre at 1.5 puts their 3 high boxes on y = 0.
    crate->GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 1.5f, 70.0f});
    crate->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 3.0f, 2.5f});
  }
}

}  // namespace scenes

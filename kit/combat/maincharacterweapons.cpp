// The hero's weapons in hand: set-up of the weapons and the projectile pools, weapon
// queries, selection by the wheel and by the switcher, the automatic change away from
// an empty weapon, the lower/raise/guard/fire state machine, firing, reloads, recoil,
// arms sway, field of view and the shot light.
#include <algorithm>

#include <fmt/format.h>

#include "kit/combat/basicfunctions.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/phyexplosiveprojectile.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/imageeffect.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "platform/animation/animation.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/meshfilter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinnedmeshrenderer.h"

namespace QVX::Armory {

using engine::Debug;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using Basics = QVX::Basics::BasicFunctions;

namespace {

using WeaponState = MainCharacter::WeaponState;
using WeaponType = GenericWeapon::WeaponType;

// The pistol, shotgun and grenade launcher share the rifle's states. noWeapon has no guard of its
// own: takeWeapon hands it straight back to leaveWeapon.
WeaponState GuardStateOf(WeaponType type) {
  switch (type) {
    case WeaponType::machinegun: return WeaponState::machinegun_guard;
    case WeaponType::bazooka: return WeaponState::bazooka_guard;
    case WeaponType::noWeapon: return WeaponState::leaveWeapon;
    default: return WeaponState::rifle_guard;
  }
}

// The result is the middle part of a clip name, as in "Weapon_" + "Rifle" + "Guard", and
// EnableOrDisableRenderers compares against the same words, so the spelling has to agree in all
// these places. No weapon counts as "Rifle".
const char* FamilyOf(WeaponType type) {
  switch (type) {
    case WeaponType::machinegun: return "Machinegun";
    case WeaponType::bazooka: return "Bazooka";
    default: return "Rifle";
  }
}

void SetActive(const engine::Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

bool ActiveSelf(const engine::Handle<GameObject>& object) {
  GameObject* o = object.Get();
  return o && o->ActiveSelf();
}

// `count` inactive copies of a projectile template under `container`.
void FillPool(std::vector<engine::Handle<GameObject>>& pool, const engine::Template& prefab, int count,
              GameObject* container) {
  // The pool can end up empty or shorter than `count`, so users go by its size and not by the
  // constant. The container is dereferenced once the template is set and must not be null then.
  pool.clear();
  if (!prefab.IsSet()) return;
  for (int i = 0; i < count; ++i) {
    GameObject* copy = engine::Templates::Instantiate(prefab.name, &container->GetTransform(), false);
    if (!copy) return;  // an unknown template is reported once by the engine
    pool.emplace_back(copy);
  }
}

}  // namespace

// ---------------------------------------------------------------- set-up

void MainCharacter::BuildRecoilSplines() {
  // The kick runs 0.16 back along z and returns to zero. The rotation spline has only zero points
  // and adds no turn, but its end is still awaited. Both are forced to their end here because
  // UpdateWeaponStates holds back a rifle's first shot until both have ended.
  splineForRecoilPosition.AddPoint({0, 0, 0}, false);
  splineForRecoilPosition.AddPoint({0, 0, -0.16f}, false);
  splineForRecoilPosition.AddPoint({0, 0, 0}, true);
  splineForRecoilPosition.ForceEnd();
  for (int i = 0; i < 3; ++i) splineForRecoilRotation.AddPoint({0, 0, 0}, i == 2);
  splineForRecoilRotation.ForceEnd();
}

void MainCharacter::CreateWeaponsAndPools() {
  engine::Transform& root = GetTransform();
  for (const auto& base : {WeaponBase_BasicGun, WeaponBase_ShotGun, WeaponBase_Rifle, WeaponBase_MachineGun,
                           WeaponBase_Bazooka})
    if (GameObject* o = base.Get())
    {
      // The holders lose only their own meshes; what is seen in them afterwards is the weapon
      // copies parented below.
      if (auto* filter = o->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
      if (auto* skinned = o->GetComponent<engine::SkinnedMeshRenderer>()) skinned->SetSharedMesh(nullptr);
    }

  // The pistol and shotgun sit directly in their base objects, the others in a container found by
  // name below the hero. The default also takes the grenade launcher, which shares the rifle's
  // container.
  auto holder = [&](WeaponType type) -> GameObject* {
    switch (type) {
      case WeaponType::basicGun: return WeaponBase_BasicGun.Get();
      case WeaponType::shotgun: return WeaponBase_ShotGun.Get();
      case WeaponType::machinegun: return Basics::GetGameObjectInChildsByName(&root, "MachineGunType_Container");
      case WeaponType::bazooka: return Basics::GetGameObjectInChildsByName(&root, "BazookaType_Container");
      default: return Basics::GetGameObjectInChildsByName(&root, "RifleType_Container");
    }
  };
  weaponList.clear();
  // A template that fails is skipped without leaving a gap, so indices count the weapons that were
  // made: if the second of three is left out, the third gets index 1.
  for (const engine::Template& prefab : weaponTemplateList) {
    GameObject* copy = engine::Templates::Instantiate(prefab.name, &root);
    if (!copy) continue;
    auto* weapon = copy->GetComponent<GenericWeapon>();
    if (!weapon) {
      Debug::LogWarning("WARNING: the weapon template " + prefab.name + " has no GenericWeapon; it is left out");
      engine::Destroy(copy);
      continue;
    }
    GameObject* parent = holder(weapon->weaponType);
    if (!parent) {
      Debug::LogWarning(fmt::format("WARNING: no holder below the MainCharacter {} for the weapon {}",
                                    GetGameObject().Name(), prefab.name));
      parent = MainMesh.Get();
    }
    engine::Transform& t = copy->GetTransform();
    // Parenting without keeping the world pose, followed by the local reset, seats the weapon
    // exactly at its holder whatever pose the template had.
    t.SetParent(&parent->GetTransform(), false);
    t.SetLocalScale(engine::Vec3::One());
    t.SetLocalPosition(engine::Vec3::Zero());
    t.SetLocalRotation(engine::Quat::Identity());
    weaponList.emplace_back(weapon);
  }
  if (selectedWeapon < 0 || selectedWeapon >= static_cast<int>(weaponList.size())) {
    if (!weaponList.empty())
      Debug::LogWarning(fmt::format("WARNING: selectedWeapon {} of {} is not one of its {} weapons; taking the first",
                                    selectedWeapon, GetGameObject().Name(), weaponList.size()));
    // Also reached with an empty list, where index 0 is still out of range and GetActualWeapon
    // returns null.
    selectedWeapon = 0;
  }
  // The first raise shows the starting weapon's own family.
  if (const GenericWeapon* first = GetActualWeapon()) actualAnimationName = FamilyOf(first->weaponType);

  FillPool(misilList, genericMisil, PhyExplosiveProjectile::MAX_MISIL_NUMBER, MisilContainer.Get());
  FillPool(phyGrenadeList, genericGrenade, PHY_GRENADES, Basics::CreateContainerIfNotExists("_PHY_GRENADES"));
  FillPool(phyBulletList, genericBullet, PHY_BULLETS, Basics::CreateContainerIfNotExists("_PHY_BULLETS"));
  // The ring indices start over with the refilled pools; one kept from a longer pool could point
  // past the end of the new one.
  actualPhyBulletIndex = 0;
  actualPhyGrenadeIndex = 0;

  // These checks only warn. UpdateWeaponStates looks each clip up again before playing it and
  // passes over one that is missing.
  if (engine::Animation* clips = weaponAnimation.Get()) {
    for (const char* family : {"Rifle", "Machinegun", "Bazooka"})
      for (const char* suffix : {"Guard", "Shoot"})
        if (!clips->GetState(fmt::format("Weapon_{}{}", family, suffix)))
          Debug::LogWarning(fmt::format("WARNING: the weapon clips of {} have no Weapon_{}{}", GetGameObject().Name(),
                                        family, suffix));
    if (!clips->GetState("Weapon_All"))
      Debug::LogWarning("WARNING: the weapon clips of " + GetGameObject().Name() + " have no Weapon_All");
  }
}

void MainCharacter::FindDepthOfField() {
  // Once found, the effect is kept, so further calls cost nothing; until then each call searches
  // the camera again.
  if (depthOfField) return;
  GameObject* camera = FirstPersonCamera.Get();
  if (!camera) return;
  for (auto* effect : camera->GetComponents<QVX::Generic::ImageEffect>())
    if (effect->TypeName() == "DepthOfField") {
      depthOfField.Reset(effect);
      return;
    }
}

// ---------------------------------------------------------------- queries

GenericWeapon* MainCharacter::GetActualWeapon() const {
  // Null stands for a bad index as well as for a weapon that no longer exists, so callers need
  // just the one test.
  if (selectedWeapon < 0 || selectedWeapon >= static_cast<int>(weaponList.size())) return nullptr;
  return weaponList[static_cast<size_t>(selectedWeapon)].Get();
}

bool MainCharacter::IsSelected(WeaponType type) const {
  const GenericWeapon* weapon = GetActualWeapon();
  // A missing weapon is treated as noWeapon, so asking for that type is true when nothing is in
  // hand.
  return (weapon ? weapon->weaponType : WeaponType::noWeapon) == type;
}

std::string MainCharacter::GetSelectedWeaponName() const { return Field(&GenericWeapon::weaponName, std::string()); }
int MainCharacter::GetActualWeaponActualBullets() const { return Field(&GenericWeapon::ActualBullets, 0); }
int MainCharacter::GetActualWeaponMaxBullets() const { return Field(&GenericWeapon::MaxBullets, 0); }
int MainCharacter::GetActualWeaponBulletsPerShoot() const { return Field(&GenericWeapon::BulletsPerShoot, 0); }
float MainCharacter::GetActualWeaponDamage() const { return Field(&GenericWeapon::Damage, 0.0f); }
float MainCharacter::GetActualWeaponDispersion() const { return Field(&GenericWeapon::Dispersion, 0.0f); }
float MainCharacter::GetShootSpeed() const { return Field(&GenericWeapon::ShootSpeed, 1.0f); }
float MainCharacter::GetMinTimeBetweenShoots() const { return Field(&GenericWeapon::ShootMinTime, 0.0f); }
bool MainCharacter::GetActualWeaponRecoilEnabled() const { return Field(&GenericWeapon::RecoilEnabled, false); }
float MainCharacter::GetActualWeaponRecoilSpeed() const { return Field(&GenericWeapon::RecoilSpeed, 1.0f); }
Vector3 MainCharacter::GetActualWeaponAimOffset() const { return Field(&GenericWeapon::aimOffset, Vector3(0.0f)); }
Vector3 MainCharacter::GetActualWeaponAimRotation() const { return Field(&GenericWeapon::aimRotation, Vector3(0.0f)); }
float MainCharacter::GetSelectedWeaponFov() const { return Field(&GenericWeapon::aimFOV, defaultFov); }
engine::Transform* MainCharacter::GetActualWeaponLaunchZone() const {
  const GenericWeapon* w = GetActualWeapon();
  return w ? w->LaunchZone() : nullptr;
}
bool MainCharacter::GetWeNeedAmmo() const {
  const GenericWeapon* w = GetActualWeapon();
  // Having no weapon counts as needing ammo: this keeps the arms lowered and lets CheckEmptyWeapon
  // look for something to hold.
  return !w || w->GetWeNeedAmmo();
}

// This is false for an AI soldier, whose shots can reach UpdateWeaponStates only through
// forceShootThisFrame.
bool MainCharacter::GetWeWantAction() const { return !AIEnabled() && engine::Input::GetMouseButton(0); }

// ---------------------------------------------------------------- selection

void MainCharacter::UpdateWeaponSelectionByWheel() {
  if (AIEnabled() || weaponList.empty()) return;
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  if (wheel == 0.0f) return;
  const int count = static_cast<int>(weaponList.size());
  const int current = std::clamp(selectedWeapon, 0, count - 1);
  // Going down adds count - 1 instead of subtracting 1, which keeps the remainder from turning
  // negative: with four weapons, index 0 becomes (0 + 3) % 4 = 3.
  selectedWeapon = (current + (wheel > 0.0f ? 1 : count - 1)) % count;
  // The flag blocks firing and sends a guard state to leaveWeapon, which clears it once the arms
  // are down. The new weapon is thus raised from below and does not pop into view.
  haveToGoToGuardState = true;
  BasicFunctions::ShowBasicMessage(GetSelectedWeaponName() + " SELECTED!", 2.0f);
}

void MainCharacter::CheckEmptyWeapon() {
  // Asked both when the trigger is held and after each cartridge spent, so the change can come
  // right after the last shot. The message appears even if a loaded weapon was found.
  if (!GetWeNeedAmmo()) return;
  TryToChangeWeapon();
  BasicFunctions::ShowBasicMessage("YOU NEED AMMO!", 2.0f);
}

void MainCharacter::TryToChangeWeapon() {
  const int count = static_cast<int>(weaponList.size());
  if (count > 0) {
    const int remembered = selectedWeapon;
    selectedWeapon = std::clamp(selectedWeapon, 0, count - 1);
    // GetWeNeedAmmo reads selectedWeapon, so each step tests the weapon just moved to. With three
    // weapons, index 1 in hand and ammo only in 0, it goes 1, 2, 0 and stops. The bound ends the
    // search when all are empty, and the remembered weapon is then taken back.
    for (int step = 0; step < 2 * count && GetWeNeedAmmo(); ++step) selectedWeapon = (selectedWeapon + 1) % count;
    if (GetWeNeedAmmo()) selectedWeapon = std::clamp(remembered, 0, count - 1);
  }
  haveToGoToGuardState = true;
  weaponState = WeaponState::leaveWeapon;
}

void MainCharacter::SetSelectedWeapon(int weapon, int actualBullets) {
  if (weapon < 0 || weapon >= static_cast<int>(weaponList.size())) {
    Debug::LogWarning(fmt::format("WARNING: SetSelectedWeapon({}) on {}, which carries {} weapons; ignored", weapon,
                                  GetGameObject().Name(), weaponList.size()));
    return;
  }
  // A change starts at takeWeapon, and the forced step refreshes the visible parts at once. For
  // the same weapon the state is left alone; otherwise the per-frame calls from
  // MainCharactersHandler would restart the raise again and again.
  if (weapon != selectedWeapon) {
    selectedWeapon = weapon;
    weaponState = WeaponState::takeWeapon;
    UpdateWeaponStates(true);
  }
  if (GenericWeapon* w = GetActualWeapon()) w->ActualBullets = actualBullets;
}

// ---------------------------------------------------------------- reloads

void MainCharacter::ReloadAllWeapons() {
  // Has to be read before the loop, since after the reload the weapon in hand would no longer
  // report that it was empty.
  const bool wasEmpty = GetWeNeedAmmo();
  for (const auto& handle : weaponList)
    if (GenericWeapon* w = handle.Get()) w->Reload();
  BasicFunctions::ShowBasicMessage("ALL WEAPONS REALOADED!", 2.0f);
  if (wasEmpty) {
    const GenericWeapon* w = GetActualWeapon();
    actualAnimationName = FamilyOf(w ? w->weaponType : WeaponType::noWeapon);
    actionSufix = "Guard";
    weaponState = WeaponState::takeWeapon;
  }
}

// Unlike ReloadAllWeapons this leaves the state alone. An empty weapon in hand keeps passing
// through leaveWeapon, takeWeapon and guard, and the next takeWeapon finds the ammo and raises it.
void MainCharacter::ReloadType(WeaponType type, const char* message) {
  for (const auto& handle : weaponList)
    if (GenericWeapon* w = handle.Get(); w && w->weaponType == type) w->Reload();
  BasicFunctions::ShowBasicMessage(message, 2.0f);
}

void MainCharacter::ReloadAKTypeWeapons() { ReloadType(WeaponType::rifle, "RIFLE TYPE REALOADED!"); }
void MainCharacter::ReloadGrenadeLauncherTypeWeapons() {
  ReloadType(WeaponType::grenadeLauncher, "GRENADE LAUNCHER TYPE REALOADED!");
}
void MainCharacter::ReloadBasicGunTypeWeapons() { ReloadType(WeaponType::basicGun, "BASIC GUN TYPE REALOADED!"); }
void MainCharacter::ReloadShotGunTypeWeapons() { ReloadType(WeaponType::shotgun, "SHOTGUN TYPE REALOADED!"); }
void MainCharacter::ReloadMachineGunTypeWeapons() {
  ReloadType(WeaponType::machinegun, "MACHINEGUN TYPE REALOADED!");
}
void MainCharacter::ReloadBazookaTypeWeapons() { ReloadType(WeaponType::bazooka, "BAZOOKA TYPE REALOADED!"); }

void MainCharacter::AddANewMisilToBazookaTypeWeapons() {
  for (const auto& handle : weaponList)
    if (GenericWeapon* w = handle.Get(); w && w->weaponType == WeaponType::bazooka) w->ReloadOne();
  BasicFunctions::ShowBasicMessage("NEW MISIL REALOADED!", 2.0f);
}

void MainCharacter::DecreaseActualWeaponActualBullets(const std::string& zone) {
  // The cartridge is taken first, because the check after it may move the selection to another
  // weapon.
  if (GenericWeapon* w = GetActualWeapon()) w->DecreaseActualWeaponActualBullets(zone);
  CheckEmptyWeapon();
}

void MainCharacter::LowerWeaponOneStep() {
  const float speed = ThirdPersonCameraEnabled() ? WEAPON_MOVE_SPEED_THIRD : WEAPON_MOVE_SPEED;
  // The lowest point is the base height plus the offset, so the offset has to be negative for the
  // weapon to sink. The clamp stops a long frame from overshooting it.
  WeaponPosition.y = std::max(WeaponPosition.y - speed * Time::DeltaTime(), weaponBasePositionY + weaponOffsetPositionY);
}

bool MainCharacter::HideWeaponIfWeNeedAmmo() {
  // This both answers and acts: each call that returns true has also lowered the weapon by one
  // step. The guard states therefore call it before they look at haveToGoToGuardState, as the
  // short-circuit would otherwise skip the lowering.
  if (!GetWeNeedAmmo()) return false;
  LowerWeaponOneStep();
  return true;
}

void MainCharacter::PlayWeaponShootSound() {
  if (GenericWeapon* w = GetActualWeapon()) w->NewShoot(this);
}

// ---------------------------------------------------------------- the state machine

void MainCharacter::UpdateWeaponStates(bool force) {
  // The request is consumed on reading, so a forced shot counts for this call only and must be
  // asked for again to keep firing.
  bool fireWanted = forceShootThisFrame;
  forceShootThisFrame = false;
  if (GetWeWantAction() && !deadState) {
    CheckEmptyWeapon();
    // For the player the trigger alone is not enough: the camera must also be in its zero
    // position.
    if (!AIEnabled()) fireWanted = GetCameraInZeroPosition();
  }
  // Taken after CheckEmptyWeapon, so a weapon change begun just above already holds back this
  // call's shot.
  const bool fire = fireWanted && !haveToGoToGuardState;
  const float dt = Time::DeltaTime();
  engine::Animation* clips = weaponAnimation.Get();
  // Without clips the weapon counts as idle, so firing does not depend on an animation being
  // there.
  const bool clipsIdle = !clips || !clips->IsPlaying();
  const GenericWeapon* weapon = GetActualWeapon();
  const WeaponType type = weapon ? weapon->weaponType : WeaponType::noWeapon;
  const bool recoilEnded = splineForRecoilPosition.EndState() && splineForRecoilRotation.EndState();
  auto names = [this](const char* family, const char* suffix) {
    actualAnimationName = family;
    actionSufix = suffix;
  };
  auto stopClips = [clips] {
    if (clips) clips->Stop();
  };
  float clipSpeed = 1.0f;

  // One case runs per call, so a new state acts from the next call on. The usual round is
  // leaveWeapon, takeWeapon, guard, shoot and back to guard; a weapon change enters it again at
  // leaveWeapon.
  switch (weaponState) {
    case WeaponState::leaveWeapon: {
      const float speed = ThirdPersonCameraEnabled() ? WEAPON_MOVE_SPEED_THIRD : WEAPON_MOVE_SPEED;
      WeaponPosition.y -= speed * dt;
      const float low = weaponBasePositionY + weaponOffsetPositionY;
      if (WeaponPosition.y <= low) {
        WeaponPosition.y = low;
        // The family name changes to the selected weapon only down here, out of view. Until the
        // camera is in its zero position the weapon waits at the bottom.
        if (GetCameraInZeroPosition()) {
          haveToGoToGuardState = false;
          names(FamilyOf(type), "Guard");
          weaponState = WeaponState::takeWeapon;
        }
      }
      break;
    }
    case WeaponState::takeWeapon:
      EnableOrDisableRenderers();
      names(FamilyOf(type), "Guard");
      // An empty weapon is not raised. It goes to its guard state, which sends it back to
      // leaveWeapon, and the round repeats until there is ammo.
      if (!GetWeNeedAmmo()) {
        WeaponPosition.y += WEAPON_MOVE_SPEED * dt;
        if (WeaponPosition.y >= weaponBasePositionY) {
          WeaponPosition.y = weaponBasePositionY;
          weaponState = GuardStateOf(type);
        }
      } else {
        weaponState = GuardStateOf(type);
      }
      break;
    case WeaponState::rifle_guard:
      names("Rifle", "Guard");
      if (HideWeaponIfWeNeedAmmo() || haveToGoToGuardState) {
        weaponState = WeaponState::leaveWeapon;
      } else if (fire && recoilEnded) {
        // A grenade launcher fires nothing on this transition; its first grenade leaves from
        // RifleShoot.
        if (type != WeaponType::grenadeLauncher) ShootSimpleBullets("rifle_guard");
        // This overwrites the leaveWeapon that spending the last cartridge may just have set. The
        // change is not lost: haveToGoToGuardState is still up, so the next call sees no fire,
        // returns to rifle_guard and goes down from there.
        weaponState = WeaponState::RifleShoot;
      }
      break;
    case WeaponState::RifleShoot:
      names("Rifle", "Shoot");
      clipSpeed = GetShootSpeed();
      if (HideWeaponIfWeNeedAmmo()) {
        weaponState = WeaponState::leaveWeapon;
      } else if (!fire) {
        stopClips();
        weaponState = WeaponState::rifle_guard;
      } else {
        // With recoil a shot waits until both splines have ended and the clip is idle; an AI
        // soldier takes this path too but does not wait for the clip. The minimum time applies as
        // well, except to the grenade launcher.
        if (GetActualWeaponRecoilEnabled() || AIEnabled()) {
          if (recoilEnded && (clipsIdle || AIEnabled())) {
            if (counterBetweenShoots >= GetMinTimeBetweenShoots() || type == WeaponType::grenadeLauncher)
              FireByWeapon("RifleShoot");
            splineForRecoilPosition.Restart();
            splineForRecoilRotation.Restart();
          }
        } else if (clipsIdle && counterBetweenShoots >= GetMinTimeBetweenShoots()) {
          FireByWeapon("RifleShoot");
        }
        counterBetweenShoots += dt;
      }
      break;
    case WeaponState::machinegun_guard:
      names("Machinegun", "Guard");
      if (HideWeaponIfWeNeedAmmo() || haveToGoToGuardState) {
        weaponState = WeaponState::leaveWeapon;
      } else if (fire) {
        // The first shot leaves at once, without a look at the time since the last one; the
        // interval applies only inside machinegun_shoot.
        FireByWeapon("machinegun_guard");
        weaponState = WeaponState::machinegun_shoot;
      }
      break;
    case WeaponState::machinegun_shoot:
      names("Machinegun", "Shoot");
      clipSpeed = GetShootSpeed();
      if (HideWeaponIfWeNeedAmmo()) {
        weaponState = WeaponState::leaveWeapon;
      } else if (!fire) {
        stopClips();
        weaponState = WeaponState::machinegun_guard;
      } else {
        // ShootFromRing sets the counter to zero and the frame time is added right after. With an
        // interval of 0.5 and frames of 0.125 the next shot therefore falls on the fourth call
        // after this one.
        if (counterBetweenShoots >= GetMinTimeBetweenShoots()) FireByWeapon("machinegun_shoot");
        counterBetweenShoots += dt;
      }
      break;
    case WeaponState::bazooka_guard:
      names("Bazooka", "Guard");
      if (HideWeaponIfWeNeedAmmo() || haveToGoToGuardState) {
        weaponState = WeaponState::leaveWeapon;
      } else if (fire) {
        counterBeforeShotingMisil = 0.0f;
        misilHasToBeShooted = true;
        // The shoot clip has to start at the end of this very call, because bazooka_shoot lasts
        // only while that clip is playing and would otherwise drop back to guard at once.
        names("Bazooka", "Shoot");
        counterShootingBazooka = 0.0f;
        weaponState = WeaponState::bazooka_shoot;
      }
      break;
    case WeaponState::bazooka_shoot:
      names("Bazooka", "Shoot");
      // The result is ignored here, so an empty launcher sinks without breaking off the clip.
      HideWeaponIfWeNeedAmmo();
      // The missile leaves a moment into the clip, once, even if fire is let go.
      if (clips && clips->IsPlaying("Weapon_" + actualAnimationName + actionSufix) &&
          counterShootingBazooka <= BAZOOKA_SHOOT_TIME) {
        if (counterBeforeShotingMisil > MISIL_DELAY) {
          if (misilHasToBeShooted) {
            // Cleared before the launch, so the calls that follow during the same clip do not send
            // another missile. If this was the last one, the launch may itself set leaveWeapon,
            // and nothing later in this case overwrites it.
            misilHasToBeShooted = false;
            ShootPhyMisil();
          }
          clipSpeed = GetShootSpeed();
        }
        counterBeforeShotingMisil += dt;
      } else {
        stopClips();
        weaponState = WeaponState::bazooka_guard;
      }
      counterShootingBazooka += dt;
      break;
  }

  std::string clip = "Weapon_" + actualAnimationName + actionSufix;
  if (force) {
    EnableOrDisableRenderers();
  } else if ((!ThirdPersonCameraEnabled() && !GetCameraInZeroPosition()) ||
             WeaponPosition.y < weaponBasePositionY - 1.0f || (clip == "Weapon_BazookaShoot" && !GetBazookaSelected()) ||
             justEnabled) {
    // Stands in for the family clip while the arms should not show it: in first person with the
    // camera off its zero position, far below the base height, for a bazooka shot without a
    // bazooka, or on the first unforced call after enabling. With a base of -0.5 the height test
    // holds below -1.5.
    clip = "Weapon_All";
    justEnabled = false;
  }
  if (clips) {
    if (engine::AnimationState* state = clips->GetState(clip)) {
      state->SetSpeed(clipSpeed);
      clips->Play(clip);
    }
    // This also stops a rifle guard clip started just above, so standing on guard does not keep
    // clipsIdle false and delay the first shot.
    clips->Stop("Weapon_RifleGuard");
  }
}

void MainCharacter::FireByWeapon(const std::string& zone) {
  // A bazooka fires nothing here, because its missile is launched by bazooka_shoot alone, after
  // its delay.
  if (GetGrenadeLauncherSelected())
    ShootGrenade(zone);
  else if (!GetBazookaSelected())
    ShootSimpleBullets(zone);
}

// ---------------------------------------------------------------- visible parts

void MainCharacter::EnableOrDisableRenderers() {
  const GenericWeapon* weapon = GetActualWeapon();
  const WeaponType type = weapon ? weapon->weaponType : WeaponType::noWeapon;
  const bool smallGun = type == WeaponType::basicGun || type == WeaponType::shotgun;
  SetActive(MainMesh, !deadState && type != WeaponType::noWeapon);
  // In third person the parts follow the selected weapon at once. In first person they follow the
  // animation family, which changes only at the bottom of leaveWeapon, so the old arms stay
  // visible while they go down.
  if (ThirdPersonCameraEnabled()) {
    SetActive(WeaponBase_Rifle, type == WeaponType::rifle || type == WeaponType::grenadeLauncher);
    SetActive(WeaponBase_MachineGun, type == WeaponType::machinegun);
    SetActive(WeaponBase_Bazooka, type == WeaponType::bazooka);
    SetActive(WeaponBase_BasicGun, type == WeaponType::basicGun);
    SetActive(WeaponBase_ShotGun, type == WeaponType::shotgun);
  } else {
    const bool rifleFamily = actualAnimationName == "Rifle";
    SetActive(WeaponBase_Rifle, rifleFamily && !smallGun);
    SetActive(WeaponBase_MachineGun, actualAnimationName == "Machinegun");
    SetActive(WeaponBase_Bazooka, actualAnimationName == "Bazooka");
    SetActive(WeaponBase_BasicGun, rifleFamily && type == WeaponType::basicGun);
    SetActive(WeaponBase_ShotGun, rifleFamily && type == WeaponType::shotgun);
  }
  for (size_t i = 0; i < weaponList.size(); ++i)
    if (GenericWeapon* w = weaponList[i].Get()) w->GetGameObject().SetActive(static_cast<int>(i) == selectedWeapon);
  SetActive(Bullet, actualAnimationName == "Rifle" && !smallGun && !ThirdPersonCameraEnabled());
  SetActive(FlashOne, !smallGun);
  if (GameObject* hands = MeshToTexturize.Get())
    if (auto* renderer = hands->GetComponent<engine::Renderer>()) {
      if (engine::Material* material = renderer->GetMaterial())
        material->SetMainTexture(type == WeaponType::basicGun ? secondaryTexture : mainTexture);
      // Read after the bases were switched above, so the hands vanish in the same call in which
      // the machine gun's base appears.
      renderer->SetEnabled(!ActiveSelf(WeaponBase_MachineGun));
    }
}

// ---------------------------------------------------------------- firing

void MainCharacter::ShootFromRing(std::vector<engine::Handle<GameObject>>& ring, int& index, const char* missing,
                                  void (MainCharacter::*launch)(GameObject&, GenericWeapon&), const std::string& zone) {
  // Bullets and grenades share this path and differ only in their ring and launch method. The ring
  // is not searched for a free projectile: the next in turn is taken, even if it is still in use.
  GenericWeapon* weapon = GetActualWeapon();
  if (!weapon) return;
  lastTimeShootCounter = SHOT_TIMER;
  counterBetweenShoots = 0.0f;
  PlayWeaponShootSound();
  lightShowingCounter = 0.05f;
  for (int i = 0; i < weapon->BulletsPerShoot; ++i) {
    // With a ring of three, index 2 and two projectiles per shot, this takes 2 and then 0 and
    // leaves the index at 1. An empty ring or a destroyed entry is logged, and the shot still
    // costs its cartridge.
    GameObject* projectile = ring.empty() ? nullptr : ring[static_cast<size_t>(index)].Get();
    if (projectile) {
      projectile->SetActive(true);
      (this->*launch)(*projectile, *weapon);
    } else {
      Debug::Log(fmt::format("{}{}", missing, index));
    }
    if (!ring.empty()) index = (index + 1) % static_cast<int>(ring.size());
  }
  DecreaseActualWeaponActualBullets(zone);  // one cartridge per shot, however many it threw
}

void MainCharacter::ShootSimpleBullets(const std::string& zone) {
  ShootFromRing(phyBulletList, actualPhyBulletIndex, "NOTE -> phy bullet already destroyed -> actualPhyBulletIndex: ",
                &MainCharacter::LaunchBullet, "ShootSimpleBullets in " + zone);
}

void MainCharacter::ShootGrenade(const std::string& zone) {
  ShootFromRing(phyGrenadeList, actualPhyGrenadeIndex,
                "NOTE -> phy grenade already destroyed -> actualPhyGrenadeIndex: ", &MainCharacter::LaunchGrenade,
                "ShootGrenade in " + zone);
}

void MainCharacter::ShootPhyMisil() {
  GenericWeapon* weapon = GetActualWeapon();
  if (!weapon) return;
  lastTimeShootCounter = SHOT_TIMER;
  PlayWeaponShootSound();
  for (const auto& handle : misilList) {
    GameObject* misil = handle.Get();
    // Unlike the rings, the missiles are searched from the start for one that is not flying, so a
    // missile under way is never pulled back for a new shot.
    if (!misil || MisilInFlight(*misil)) continue;
    // The light is lit only when a missile really leaves, and for longer than the 0.05 of a bullet
    // or grenade.
    lightShowingCounter = 0.25f;
    misil->SetActive(true);
    LaunchMisil(*misil, *weapon);
    break;
  }
  // Spent even when all the missiles are still in flight.
  DecreaseActualWeaponActualBullets("ShootPhyMisil");
}

// ---------------------------------------------------------------- arms, view and light

void MainCharacter::UpdateAimAndFov() {
  if (!AIM_ALLOWED) return;
  // Only the way back from aiming is done here: the aim returns to its base position and the view
  // widens until it reaches defaultFov. At a speed of 40 and a frame of 0.25, a view of 45 becomes
  // 55.
  if (GameObject* aim = PlayerAim.Get()) aim->GetTransform().SetLocalPosition(PlayerAimBasePosition);
  if (GameObject* eyes = FirstPersonCamera.Get())
    if (auto* camera = eyes->GetComponent<engine::Camera>())
      camera->SetFieldOfView(std::min(camera->FieldOfView() + aimSpeed * Time::DeltaTime(), defaultFov));
  if (QVX::Generic::ImageEffect* effect = depthOfField.Get()) effect->SetEnabled(false);
}

void MainCharacter::UpdateMeshSway() {
  using QVX::Characters::FirstPerson::QVXNewJoystick;
  if (!AIEnabled() && enableManualJoystickToMoveCharacter)
    if (QVXNewJoystick* joystick = QVXNewJoystick::Singleton.Get()) {
      const engine::Vector2 input = joystick->JoystickInput;
      // The stick sets a fixed lean however far it is pushed. It is set again each frame while
      // held, and the blend below lets it fade once the stick is released.
      if (input.x < 0.0f) mainMeshTargetRotation.y = -5.0f;
      if (input.x > 0.0f) mainMeshTargetRotation.y = 5.0f;
      if (input.y > 0.0f) mainMeshTargetRotation.x = 1.0f;
      if (input.y < 0.0f) mainMeshTargetRotation.x = -1.0f;
    }
  // Two blends in a row make the arms ease in and out. At a frame of 0.02 the factor is 0.18: a
  // target of 5 shrinks to 4.1, and arms at rest turn to about 0.74.
  const float blend = 9.0f * Time::DeltaTime();
  mainMeshTargetRotation = engine::Vec3::Lerp(mainMeshTargetRotation, Vector3(0.0f), blend);
  mainMeshActualRotation = engine::Vec3::Lerp(mainMeshActualRotation, mainMeshTargetRotation, blend);
  GameObject* mesh = MainMesh.Get();
  if (!mesh) return;
  engine::Transform& arms = mesh->GetTransform();
  // Put back to the base rotation first, because Rotate adds to what is there and the sway would
  // otherwise pile up from frame to frame.
  arms.SetLocalRotation(mainMeshBaseRotation);
  if (GetCameraInZeroPosition()) {
    arms.Rotate(mainMeshActualRotation + splineForRecoilRotation.GetActualPoint(), engine::Space::Self);
    if (auto* walker = FirstPersonController()) walker->m_UseFovKick = false;
  }
}

void MainCharacter::UpdateShotLight() {
  engine::Light* light = WeapongLight.Get();
  if (light) {
    if (engine::Transform* zone = GetActualWeaponLaunchZone()) {
      engine::Transform& t = light->GetTransform();
      // Moved only when the launch zone has changed, that is, after a weapon change. Without a
      // zone the light stays under its last parent.
      if (t.Parent() != zone) t.SetParent(zone, false);
      t.SetLocalPosition(engine::Vec3::Zero());
    }
    light->SetShadows(weapongLightShadowsEnabled ? engine::LightShadows::Hard : engine::LightShadows::None);
    light->SetIntensity(weaponLightIntensityMultiplier * baseWeapongLightIntensity);
    // Tested before the counter goes down, so a shot lights at least one update even when the
    // frame is longer than the time set.
    light->SetEnabled(lightShowingCounter > 0.0f);
  }
  // Runs without a light as well, so the counter does not stay up and flash for an old shot when a
  // light is set later.
  lightShowingCounter = std::max(lightShowingCounter - Time::DeltaTime(), 0.0f);
}

void MainCharacter::UpdateRecoilSplines() {
  // Both splines advance by the same step, 80 for a recoil speed of 1 and a frame of 0.02.
  // Reaching their end is what lets a weapon with recoil fire again, so the speed also affects its
  // rate of fire.
  const float step = GetActualWeaponRecoilSpeed() * 4000.0f * Time::DeltaTime();
  splineForRecoilPosition.UpdateUntilEnd(step);
  splineForRecoilRotation.UpdateUntilEnd(step);
}

void MainCharacter::UpdateWeaponPosition() {
  // In third person the arms keep their place. In first person the weapon height and the recoil
  // offset are added afresh each time, so the kick leaves no trace in WeaponPosition.
  if (ThirdPersonCameraEnabled()) return;
  if (GameObject* mesh = MainMesh.Get())
    mesh->GetTransform().SetLocalPosition(WeaponPosition + splineForRecoilPosition.GetActualPoint());
}

}  // namespace QVX::Armory

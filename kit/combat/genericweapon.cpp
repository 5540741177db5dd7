/*
 * Tracks one weapon's magazine, muzzle flash and shot sound. Awake finds the weapon's parts by
 * name and fills the sound pool that NewShoot plays from. NewShoot records the shooter and starts
 * a flash timer, which Update runs down. It leaves the magazine alone; rounds come off through a
 * separate call.
 */
#include "kit/combat/genericweapon.h"

#include <algorithm>

#include "kit/combat/maincharacter.h"
#include "kit/combat/soundpool.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/render/renderer.h"

namespace QVX::Armory {

using QVX::Basics::BasicFunctions;

void GenericWeapon::Awake() {
  engine::Transform& root = GetTransform();
  Model.Reset(BasicFunctions::GetGameObjectInChildsByName(&root, "Model"));
  launchZone.Reset(BasicFunctions::GetGameObjectInChildsByName(&root, "LaunchZone"));
  weaponFlash.Reset(BasicFunctions::GetGameObjectInChildsByName(&root, "WeaponFlash"));
  // Only the marker's renderer goes off, so LaunchZone() still has a transform to give.
  if (engine::GameObject* zone = launchZone.Get())
    if (auto* marker = zone->GetComponent<engine::Renderer>()) marker->SetEnabled(false);
  shootSoundPool.Reset(GetGameObject().AddComponent<SoundPool>());
  shootSoundPool->CreatePool(GetGameObject().Name(), shootSound, SOUND_POOL_SIZE);
}

void GenericWeapon::Update() {
  // Shown before the countdown, so a flash gets its frame even when that frame lasts longer than
  // FLASH_TIME.
  ShowFlash(flashTime > 0.0f);
  flashTime -= engine::Time::DeltaTime();
}

void GenericWeapon::OnDisable() { ShowFlash(false); }

void GenericWeapon::ShowFlash(bool on) {
  if (engine::GameObject* flash = weaponFlash.Get()) flash->SetActive(on);
}

void GenericWeapon::NewShoot(MainCharacter* character) {
  linkedMainCharacter.Reset(character);
  flashTime = FLASH_TIME;
  if (engine::GameObject* flash = weaponFlash.Get()) {
    // A whole number of degrees about its own up axis, so no two flashes look alike.
    const int yaw = engine::Random::RangeIntInclusive(0, 359);
    flash->GetTransform().Rotate(engine::Vec3::Up(), static_cast<float>(yaw), engine::Space::Self);
    flash->SetActive(true);
  }
  if (SoundPool* pool = shootSoundPool.Get()) pool->Play(1.0f);
}

void GenericWeapon::ReloadOne() { ActualBullets = std::min(ActualBullets + 1, MaxBullets); }

// Stops at 0, where GetWeNeedAmmo() already reports an empty magazine.
void GenericWeapon::DecreaseActualWeaponActualBullets(const std::string& /*zone*/) {
  ActualBullets = std::max(ActualBullets - 1, 0);
}

}  // namespace QVX::Armory

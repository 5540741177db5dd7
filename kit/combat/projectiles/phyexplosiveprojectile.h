#pragma once
// What the hero's grenades and missiles share: launched from the weapon's launch zone
// toward the aimed point, they explode on their first valid contact, once, and stop
// working 4 s after launch; while not working they wait parked far below the world.
#include <string>

#include "kit/combat/explosives/explosionableobject.h"

namespace engine {
class Rigidbody;
}

namespace QVX::Armory {

class GenericWeapon;
class MainCharacter;

class PhyExplosiveProjectile : public ExplosionableObject {
 public:
  static constexpr int MAX_MISIL_NUMBER = 4;
  static constexpr float WORKING_TIME = 4.0f;
  static constexpr float LAUNCH_AHEAD = 0.5f;  // start this far along the direction

  float counterBeforeBeDestroyed = 0.0f;  // seconds since launch
  engine::Handle<MainCharacter> lastShooter;
  engine::Handle<GenericWeapon> linkedWeapon;

  void Awake() override;
  void Update() override;
  void OnCollisionEnterExtended(const engine::Collision& col) override;

  GenericWeapon* LinkedWeapon() const { return linkedWeapon.Get(); }

 protected:
  explicit PhyExplosiveProjectile(float speed) : speed_(speed) {}
  // Launch from `weapon`'s launch zone (nothing without a camera or a launch zone).
  void Launch(MainCharacter* shooter, GenericWeapon* weapon);
  void Park();
  engine::Rigidbody* Body() const;

 private:
  void SetParked(bool parked);

  float speed_;
  bool parked_ = false;
  engine::Handle<engine::Rigidbody> body_;
};

}  // namespace QVX::Armory

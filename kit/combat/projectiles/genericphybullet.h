#pragma once
// One of the hero's pooled bullets: a light rigid body launched at 90 toward the aimed
// point, living 4 s, or a quarter second after its first contact, or until its hit
// ray finds a surface; it hurts the character it touches (never its own shooter) and
// leaves the shooter's surface effect where it hits.
#include "kit/foundations/genericweaponbase.h"
#include "platform/core/core.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace QVX::Armory {

class GenericWeapon;
class MainCharacter;

class GenericPhyBullet : public QVX::Generic::GenericWeaponBase {
 public:
  static constexpr float SPEED = 90.0f;
  static constexpr float LIFE_AFTER_CONTACT = 0.25f;
  static constexpr float MASS = 0.001f;

  engine::Vector3 lastPosition{0.0f};
  float lifeTime = 0.0f;
  float timeBeforeShowing = 0.0f;
  engine::Handle<GenericWeapon> linkedWeapon;
  engine::Handle<engine::GameObject> Weapon_Bullet;  // child "Weapon_Bullet": the visible bullet mesh
  float maxRayCastDistance = 900.0f;

  // The bullet on the collider's object or on its body's object, if any.
  static GenericPhyBullet* CarriedBy(const engine::Collider& collider);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnterExtended(const engine::Collision& col) override;

  void ShootBullet(MainCharacter* shooter, GenericWeapon* weapon, float life, float dispersionFactor,
                   const engine::Quaternion& rotation);
  GenericWeapon* LinkedWeapon() const { return linkedWeapon.Get(); }

 private:
  void ShowMesh(bool on);

  engine::Handle<engine::Rigidbody> body_;
  engine::Handle<engine::Collider> collider_;
  engine::Handle<engine::TrailRenderer> trail_;
  float trailTime_ = 0.0f;  // the trail's authored length, put back before every clear
};

}  // namespace QVX::Armory

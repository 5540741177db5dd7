/*
 * Moves a pooled explosive between two states, parked and working. Launch aims, wakes the body and
 * colliders, and sets isWorking; the first valid contact explodes it and parks it at once, while
 * running out of time only clears isWorking and leaves the parking to the next Update. SetParked
 * is the one place that switches the body and the colliders, so both change together.
 */
#include "kit/combat/projectiles/phyexplosiveprojectile.h"

#include "kit/combat/explosives/invisiblewall.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/projectileaim.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Armory {

using engine::Vector3;

void PhyExplosiveProjectile::Awake() { body_.Reset(GetComponent<engine::Rigidbody>()); }

engine::Rigidbody* PhyExplosiveProjectile::Body() const { return body_.Get(); }

// Parked projectiles all wait at one spot: held there without their colliders, so
// that they neither fall nor keep colliding with each other.
void PhyExplosiveProjectile::Park() {
  GetTransform().SetPosition(PARKING_POSITION);
  SetParked(true);
}

void PhyExplosiveProjectile::SetParked(bool parked) {
  // Update parks an idle projectile again every frame; this return keeps the body and collider
  // switching to real changes of state. As parked_ starts false, the first Park does take effect.
  if (parked == parked_) return;
  parked_ = parked;
  if (engine::Rigidbody* body = Body()) {
    if (parked) {
      // Speeds are cleared while the body is still dynamic, before it turns kinematic, so the next
      // launch does not inherit the old motion.
      body->SetVelocity(Vector3{0.0f});
      body->SetAngularVelocity(Vector3{0.0f});
    }
    body->SetIsKinematic(parked);
  }
  for (engine::Collider* c : GetGameObject().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(!parked);
}

void PhyExplosiveProjectile::Launch(MainCharacter* shooter, GenericWeapon* weapon) {
  const std::optional<engine::Ray> ray = ProjectileAim::ScreenCentreRay();
  if (!ray || !shooter || !weapon) return;
  engine::Transform* launchZone = weapon->LaunchZone();
  if (!launchZone) {
    engine::Debug::Log("NOTE -> no launchZone defined, you have to add it");
    return;
  }
  lastShooter.Reset(shooter);
  linkedWeapon.Reset(weapon);
  const Vector3 origin = launchZone->Position();
  const float handicap = shooter->AIEnabled() ? ProjectileAim::HandicapOf(*shooter) : 1.0f;
  // The launch zone's forward is the fallback when the ray hits nothing that counts.
  Vector3 direction = launchZone->Forward();
  if (shooter->ThirdPersonCameraEnabled()) {
    // With an infinite limit no hit is dropped for being far away; the shooter's own collider is
    // still skipped.
    ProjectileAim::AimAlongAllHits(*ray, shooter->CharacterRigidBodyCollider(), origin, engine::Mathf::Infinity,
                                   origin, ProjectileAim::AimOffset(weapon->Dispersion, handicap), direction);
  } else {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray->origin, ray->direction, hit))
      direction = engine::Vec3::Normalize(hit.point + ProjectileAim::AimOffset(weapon->Dispersion, handicap) - origin);
  }

  // Unparking must come before the velocity is set: a parked body is kinematic and would not fly
  // off with it.
  SetParked(false);
  if (engine::Rigidbody* body = Body()) {
    body->SetVelocity(speed_ * direction);
    body->SetAngularVelocity(Vector3{0.0f});
  }
  // Starting half a unit along the flight direction moves the projectile clear of the launch point
  // itself.
  GetTransform().SetPosition(origin + LAUNCH_AHEAD * direction);
  GetTransform().SetRotation(launchZone->Rotation());
  counterBetweenExplosions = 0.0f;
  counterBeforeBeDestroyed = 0.0f;
  isWorking = true;
  InvisibleWall::IgnoreAllWalls(GetGameObject().GetComponentInChildren<engine::Collider>(true));
}

void PhyExplosiveProjectile::Update() {
  if (!isWorking) Park();
  CountDownBetweenExplosions();
  // The time is tested before this frame's share is added, so a projectile stops working in the
  // first Update that finds at least 4 s already counted, and is parked in the one after.
  if (counterBeforeBeDestroyed >= WORKING_TIME) isWorking = false;
  counterBeforeBeDestroyed += engine::Time::DeltaTime();
}

void PhyExplosiveProjectile::OnCollisionEnterExtended(const engine::Collision& col) {
  // A parked projectile does not explode, nor does one whose explosion counter is still running;
  // Launch sets that counter to 0 so a new shot is ready at once.
  if (!isWorking || counterBetweenExplosions != 0.0f) return;
  MainCharacter* shooter = lastShooter.Get();
  if (shooter) {
    // Touching the shooter, by object or by body collider, is ignored and leaves the projectile
    // working, so it can still explode on its next contact.
    if (col.GetGameObject() == &shooter->GetGameObject()) return;
    if (engine::Collider* own = shooter->CharacterRigidBodyCollider(); own && col.collider.Get() == own) return;
  }
  // The explosion runs before Park, while the projectile is still where it touched; afterwards its
  // position is the parking spot.
  ExplosionProcedure(linkedWeapon.Get(), GetGameObject().Name() + " OnCollisionEnter");
  isWorking = false;
  Park();
}

}  // namespace QVX::Armory

/*
 * Flies a pooled bullet from launch to hit. ShootBullet picks a direction from the screen-centre
 * ray, places the body at the weapon's launch zone and resets the state left from the last flight.
 * FixedUpdate then turns the bullet along its path and counts lifeTime down, while a contact deals
 * damage and casts a ray to find the surface point for the hero's hit effect. The steps share
 * lastPosition, where the bullet last was, and lifeTime, whose end deactivates the object so that
 * it can be launched again.
 */
#include "kit/combat/projectiles/genericphybullet.h"

#include "kit/combat/basicfunctions.h"
#include "kit/combat/explosives/invisiblewall.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/projectileaim.h"
#include "kit/combat/projectiles/trailrendererextensions.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/render/trailrenderer.h"

namespace QVX::Armory {

using engine::Vector3;

// Looks on the collider's own object first, then on the object of its attached body, so a bullet
// whose collider sits on a child is found as well.
GenericPhyBullet* GenericPhyBullet::CarriedBy(const engine::Collider& collider) {
  if (auto* bullet = collider.GetComponent<GenericPhyBullet>()) return bullet;
  engine::Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->GetComponent<GenericPhyBullet>() : nullptr;
}

// The parts are found when the pooled bullet first wakes, so that its first launch,
// which comes before its first frame, finds them too.
void GenericPhyBullet::Awake() {
  Weapon_Bullet.Reset(QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), "Weapon_Bullet"));
  body_.Reset(GetComponent<engine::Rigidbody>());
  collider_.Reset(GetGameObject().GetComponentInChildren<engine::Collider>(true));
  trail_.Reset(GetGameObject().GetComponentInChildren<engine::TrailRenderer>(true));
  if (engine::TrailRenderer* trail = trail_.Get()) trailTime_ = trail->Time();
}

void GenericPhyBullet::Start() {
  lastPosition = GetTransform().Position();
  ShowMesh(false);
  if (engine::Rigidbody* body = body_.Get()) body->SetMass(MASS);
}

void GenericPhyBullet::ShowMesh(bool on) {
  if (engine::GameObject* mesh = Weapon_Bullet.Get())
    if (auto* renderer = mesh->GetComponent<engine::Renderer>()) renderer->SetEnabled(on);
}

// Without a camera or a shooter the call changes nothing. The bullet starts along the launch
// zone's forward and keeps that direction when the aiming ray finds no usable hit.
void GenericPhyBullet::ShootBullet(MainCharacter* shooter, GenericWeapon* weapon, float life, float dispersionFactor,
                                   const engine::Quaternion& rotation) {
  const std::optional<engine::Ray> ray = ProjectileAim::ScreenCentreRay();
  if (!ray || !shooter) return;
  linkedWeapon.Reset(weapon);
  lifeTime = life;
  engine::Transform* launchZone = weapon ? weapon->LaunchZone() : nullptr;
  if (!launchZone) {
    engine::Debug::Log("NOTE -> no launchZone defined, you have to add it");
    return;
  }
  const Vector3 origin = launchZone->Position();
  // The random offset moves the aimed point, not the direction, so the same dispersion gives a
  // wider angle on a near target than on a far one. The handicap widens AI shots only.
  const Vector3 offset =
      ProjectileAim::AimOffset(dispersionFactor, shooter->AIEnabled() ? ProjectileAim::HandicapOf(*shooter) : 1.0f);
  Vector3 direction = launchZone->Forward();
  const Vector3 here = GetTransform().Position();
  // The third-person camera can have the shooter's own body in its line of view, so that collider
  // is skipped there; the other branch takes the single hit of one raycast.
  if (shooter->ThirdPersonCameraEnabled()) {
    ProjectileAim::AimAlongAllHits(*ray, shooter->CharacterRigidBodyCollider(), here, maxRayCastDistance, origin,
                                   offset, direction);
  } else {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray->origin, ray->direction, hit) &&
        glm::distance(hit.point, here) < maxRayCastDistance)
      direction = engine::Vec3::Normalize(hit.point + offset - origin);
  }

  GetTransform().SetPosition(origin);
  // Starting lastPosition at the launch zone keeps the first heading and the first hit ray from
  // being measured from where the pooled bullet lay before.
  lastPosition = origin;
  if (engine::Rigidbody* body = body_.Get()) {
    body->SetAngularVelocity(Vector3{0.0f});
    body->SetVelocity(SPEED * direction);
  }
  GetTransform().SetRotation(rotation);
  GetTransform().SetForward(launchZone->Forward());

  if (engine::TrailRenderer* trail = trail_.Get()) {
    // The clearing routine remembers the trail's current time and puts it back a frame later. If
    // the bullet was switched off in the middle of an earlier clear, that time may still be 0, so
    // the authored length has to be restored first.
    trail->SetTime(trailTime_);
    TrailRendererExtensions::ResetMissingScriptsFinderVariables(*trail, *this);
  }
  timeBeforeShowing = 0.0f;
  ShowMesh(false);

  engine::Collider* own = collider_.Get();
  InvisibleWall::IgnoreAllWalls(own);
  // An AI shooter's bullet passes through the shooter's body instead of being stopped by it at
  // launch.
  if (own && shooter->AIEnabled())
    if (engine::Collider* body = shooter->CharacterRigidBodyCollider()) engine::Physics::IgnoreCollision(*own, *body);
}

void GenericPhyBullet::Update() {
  // The test comes before the subtraction: after a launch sets the timer to 0, the first Update
  // keeps the mesh hidden and makes the timer negative, and the next one shows it.
  ShowMesh(timeBeforeShowing < 0.0f);
  timeBeforeShowing -= engine::Time::DeltaTime();
}

void GenericPhyBullet::FixedUpdate() {
  const Vector3 p = GetTransform().Position();
  GetTransform().SetForward(engine::Vec3::Normalize(p - lastPosition) + 0.001f * engine::Vec3::Up());
  lastPosition = p;
  if (engine::TrailRenderer* trail = trail_.Get()) {
    MainCharacter* hero = MainCharacter::Singleton.Get();
    // The trail is drawn only while the hero singleton has bullet time enabled; with no hero it
    // stays off.
    trail->SetEnabled(hero && hero->GetBulletTimeEnabled());
  }
  lifeTime -= engine::Time::DeltaTime();
  if (lifeTime <= 0.0f) {
    lifeTime = 0.0f;
    GetGameObject().SetActive(false);
  }
}

void GenericPhyBullet::OnCollisionEnterExtended(const engine::Collision& col) {
  engine::Collider* other = col.collider.Get();
  if (!other) return;
  GenericWeapon* weapon = linkedWeapon.Get();
  // Damage needs a linked weapon, both for the amount and to tell the shooter, who is left unhurt,
  // from other characters.
  if (MainCharacter* touched = BasicFunctions::GetParentMainCharacter(&other->GetTransform()))
    if (weapon && touched != weapon->linkedMainCharacter.Get())
      touched->ReceiveAttack(weapon->Damage, "GenericPhyBullet " + GetGameObject().Name());
  // Contact with another bullet stops here, so it neither leaves a surface effect nor shortens
  // this bullet's life.
  if (CarriedBy(*other)) return;

  // The hit ray probes about a unit ahead of where the bullet is now: a bullet covers
  // more than a unit in a physics step, so a unit from where it last was would often
  // fall short of the surface it touched. A bullet that was already inside that surface
  // at its last step has no ray to cast: the contact itself says where it hit.
  const Vector3 p = GetTransform().Position();
  const Vector3 travel = engine::Vec3::Normalize(p - lastPosition) + 0.001f * engine::Vec3::Up();
  // The reach is the distance covered since lastPosition plus the length of travel, about 1. With
  // a physics step of 0.02 s, a bullet at 90 units a second covers 1.8, so the ray reaches about
  // 2.8.
  const float reach = glm::distance(p, lastPosition) + glm::length(travel);
  engine::RaycastHit hit;
  bool found = engine::Physics::RaycastOutside(lastPosition, travel, hit, reach,
                                               engine::Physics::kDefaultRaycastLayers, &GetTransform());
  if (!found && !col.contacts.empty()) {
    hit.point = col.contacts.front().point;
    hit.normal = col.contacts.front().normal;
    hit.distance = glm::distance(lastPosition, hit.point);
    hit.collider = col.collider;
    hit.rigidbody = col.rigidbody;
    found = true;
  }
  if (found)
    if (MainCharacter* hero = MainCharacter::Singleton.Get()) {
      hero->CatchBulletHit(hit);
      // A life of 0 also skips the quarter-second grace below, so the next FixedUpdate switches
      // the bullet off. The grace is for a contact whose hit was not handed to a hero.
      lifeTime = 0.0f;
    }
  lastPosition = p;
  if (lifeTime > 0.0f) lifeTime = LIFE_AFTER_CONTACT;
}

}  // namespace QVX::Armory

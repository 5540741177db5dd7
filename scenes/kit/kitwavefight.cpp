#include "scenes/kit/kitwavefight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/combat/explosives/explosionableobject.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/foundations/genericenemybase.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace scenes {

using engine::Vector3;
using QVX::Armory::MainCharacter;

namespace {

constexpr float kTurnRate = 240.0f;     // degrees per second, a quick hand on the mouse
constexpr float kOnTarget = 1.5f;       // degrees off the aim point at which the trigger goes down
constexpr float kAimHeight = 0.9f;      // above the feet of an enemy without a body collider
constexpr float kReach = 60.0f;         // no shots at enemies farther than this
constexpr float kWalkCone = 30.0f;      // degrees off the way at which the walk begins
constexpr float kCloseIn = 15.0f;       // a blocked line to an enemy farther than this: walk closer
// Nearer than this a rocket or grenade would catch the hero in its own blast.
constexpr float kSafeBlast = QVX::Armory::ExplosionableObject::EXPLOSION_RADIUS + 2.0f;
constexpr float kLaunchRoom = 1.2f;  // metres around the eyes, short of the ground below them

engine::InputState& Device() { return engine::Engine::Current().Service<engine::InputSystem>().State(); }

// The nearest enemy that is after the hero, within reach.
QVX::Generic::GenericEnemyBase* NearestLivingEnemy(const Vector3& from) {
  QVX::Generic::GenericEnemyBase* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& handle : QVX::Generic::GenericEnemyBase::EnemyList()) {
    QVX::Generic::GenericEnemyBase* enemy = handle.Get();
    if (!enemy || enemy->GetDead() || !enemy->GetGameObject().ActiveInHierarchy()) continue;
    const float d = engine::Vec3::Distance(from, enemy->GetTransform().Position());
    if (d > enemy->detectionDistance) continue;  // asleep, not after the hero: left alone
    if (d < best) {
      best = d;
      nearest = enemy;
    }
  }
  return best <= kReach ? nearest : nullptr;
}

// The enemy in the sights stays the target while it lives and is in reach: a person
// does not swing between two that stand about as far off.
engine::Handle<QVX::Generic::GenericEnemyBase> target;

QVX::Generic::GenericEnemyBase* Target(const Vector3& from) {
  QVX::Generic::GenericEnemyBase* kept = target.Get();
  if (!kept || kept->GetDead() || !kept->GetGameObject().ActiveInHierarchy() ||
      engine::Vec3::Distance(from, kept->GetTransform().Position()) > kReach)
    target.Reset(NearestLivingEnemy(from));
  return target.Get();
}

// The look axis that turns `degrees` this frame at the player's sensitivity.
float LookAxis(float degrees, float sensitivity) {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0.0f || sensitivity <= 0.0f) return 0.0f;
  const float step = engine::Mathf::Clamp(degrees, -kTurnRate * dt, kTurnRate * dt);
  return step / (sensitivity * dt * 100.0f);
}

// The shot reaches the enemy, or another enemy standing in front of it.
bool ClearLine(const MainCharacter& hero, const Vector3& from, const Vector3& aim,
               const QVX::Generic::GenericEnemyBase& enemy) {
  const Vector3 direction = engine::Vec3::Normalize(aim - from);
  const float reach = engine::Vec3::Distance(from, aim) + 1.0f;
  if (engine::Physics::RaycastReaches(from, direction, reach, engine::Physics::kDefaultRaycastLayers,
                                      &hero.GetTransform(), enemy.GetTransform()))
    return true;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, direction, reach)) {
    const engine::Collider* c = hit.collider.Get();
    if (!c || c->GetTransform().IsChildOf(hero.GetTransform())) continue;
    return c->GetGameObject().GetComponentInParent<QVX::Generic::GenericEnemyBase>() != nullptr;
  }
  return false;
}

// Nothing but the hero within arm's reach of its eyes: pressed to a wall, a rocket would
// meet it the moment it leaves. (The body's room, not the launcher's: the launcher
// swings with the aim, and the answer must not change as the hero turns.)
bool RoomToLaunch(const MainCharacter& hero, const Vector3& eyes) {
  for (const engine::Collider* c : engine::Physics::OverlapSphere(eyes, kLaunchRoom))
    if (!c->GetTransform().IsChildOf(hero.GetTransform())) return false;
  return true;
}

bool Explosive(const QVX::Armory::GenericWeapon& weapon) {
  using Type = QVX::Armory::GenericWeapon::WeaponType;
  return weapon.weaponType == Type::bazooka || weapon.weaponType == Type::grenadeLauncher;
}

// A loaded weapon on the wheel (a gun, unless `explosives` count).
bool AnyAmmunition(const MainCharacter& hero, bool explosives = true) {
  for (const auto& handle : hero.weaponList)
    if (const QVX::Armory::GenericWeapon* weapon = handle.Get();
        weapon && weapon->ActualBullets > 0 && (explosives || !Explosive(*weapon)))
      return true;
  return false;
}

// Every magazine is empty: to the ammunition box, as a player would.
void FetchAmmunition(const MainCharacter& hero, const engine::Transform& eyes) {
  Device().SetMouseButton(0, false);
  engine::VirtualInput::SetAxis("Horizontal", 0.0f);
  engine::GameObject* box = engine::GameObject::Find("AmmunitionBox");
  if (!box) {
    engine::VirtualInput::SetAxis("Vertical", 0.0f);
    return;
  }
  Vector3 at = box->GetTransform().Position();
  at.y = eyes.Position().y;  // look ahead, not down at it
  const float off = TurnKitHeroToward(hero, eyes, at);
  engine::VirtualInput::SetAxis("Vertical", off < kWalkCone ? 1.0f : 0.0f);
}

}  // namespace

float TurnKitHeroToward(const MainCharacter& hero, const engine::Transform& eyes, const Vector3& at) {
  using Controller = QVX::Characters::FirstPerson::QVXFirstPersonController;
  const Vector3 from = eyes.Position();
  // The body turns about y, the eyes tilt about their own x.
  const Vector3 flat = hero.GetTransform().InverseTransformDirection(at - from);
  const float yaw = std::atan2(flat.x, flat.z) * engine::Mathf::Rad2Deg;
  const Vector3 local = eyes.InverseTransformDirection(at - from);
  const float pitch = std::atan2(local.y, std::hypot(local.x, local.z)) * engine::Mathf::Rad2Deg;
  engine::VirtualInput::SetAxis("Mouse X", LookAxis(yaw, Controller::XSENSITIBITY));
  engine::VirtualInput::SetAxis("Mouse Y", LookAxis(pitch, Controller::YSENSITIBITY));
  return std::max(std::fabs(yaw), std::fabs(pitch));
}

bool KitWeaponReady(const MainCharacter& hero) {
  using State = MainCharacter::WeaponState;
  return hero.weaponState != State::leaveWeapon && hero.weaponState != State::takeWeapon &&
         hero.WeaponPosition.y >= hero.weaponBasePositionY && !hero.haveToGoToGuardState;
}

void KitWaveFightFrame(MainCharacter& hero) {
  engine::GameObject* eyes = hero.FirstPersonCamera.Get();
  const Vector3 from = eyes ? eyes->GetTransform().Position() : hero.GetTransform().Position();
  // Every gun dry: the ammunition box before the last rockets, which are for crowds at a distance.
  if (eyes && !hero.GetDeadState() && !AnyAmmunition(hero, false)) return FetchAmmunition(hero, eyes->GetTransform());
  engine::VirtualInput::SetAxis("Vertical", 0.0f);
  QVX::Generic::GenericEnemyBase* enemy = hero.GetDeadState() ? nullptr : Target(from);
  if (!eyes || !enemy) {
    EndKitWaveFight();
    return;
  }
  const engine::Collider* body = enemy->GetGameObject().GetComponent<engine::Collider>();
  const Vector3 aim = body ? body->GetBounds().center : enemy->GetTransform().Position() + Vector3(0.0f, kAimHeight, 0.0f);
  const float off = TurnKitHeroToward(hero, eyes->GetTransform(), aim);
  // An empty weapon: one notch of the wheel to the next, as the player would.
  const QVX::Armory::GenericWeapon* weapon = hero.GetActualWeapon();
  if (weapon && weapon->ActualBullets <= 0) {
    Device().SetMouseButton(0, false);
    Device().AddScroll({0.0f, 1.0f});
    return;
  }
  // A rocket or grenade that meets anything near the hero blows the hero up too: with
  // the enemy inside its blast, or the launcher pressed to something, the next weapon
  // of the wheel.
  const bool explosive = weapon && Explosive(*weapon);
  const engine::Transform* launcher = explosive ? weapon->LaunchZone() : nullptr;
  if (launcher && !KitWeaponReady(hero)) {  // the launcher is still on its way up
    Device().SetMouseButton(0, false);
    return;
  }
  if (explosive && (engine::Vec3::Distance(from, aim) < kSafeBlast ||
                    !RoomToLaunch(hero, from))) {
    Device().SetMouseButton(0, false);
    Device().AddScroll({0.0f, 1.0f});
    return;
  }
  // Something stands between (for an explosive, also between its launcher and the
  // enemy): a step sideways for a clear line, as a player would.
  const bool clear =
      ClearLine(hero, from, aim, *enemy) && (!launcher || ClearLine(hero, launcher->Position(), aim, *enemy));
  // Blocked, a step sideways and, from afar, closer: round the cover rather than away.
  engine::VirtualInput::SetAxis("Horizontal", clear ? 0.0f : 1.0f);
  engine::VirtualInput::SetAxis("Vertical", !clear && engine::Vec3::Distance(from, aim) > kCloseIn ? 1.0f : 0.0f);
  Device().SetMouseButton(0, clear && off < kOnTarget);
}

void ResetKitWaveFight() { target.Reset(); }

void EndKitWaveFight() {
  target.Reset();
  engine::VirtualInput::SetAxis("Vertical", 0.0f);
  engine::VirtualInput::SetAxis("Horizontal", 0.0f);
  engine::VirtualInput::SetAxis("Mouse X", 0.0f);
  engine::VirtualInput::SetAxis("Mouse Y", 0.0f);
  Device().SetMouseButton(0, false);
}

}  // namespace scenes

/*
 * Decides frame by frame whether a fighting soldier throws a grenade, waits or shoots, and then
 * carries out the shot. Update passes its gates in order: the soldier's wish to fire, the grenade
 * timer, the aim, the reload, and last the interval between shots. A shot first tries the muzzle
 * ray, then takes bullets from the game's pool and hands each one its damage and shooter. Reload
 * and fire rate are deadlines in game time, while the grenade timer counts down only on frames
 * when the soldier wants to fire.
 */
#include "platform/soldiers/gunscript.h"

#include "platform/soldiers/animationscript.h"
#include "platform/soldiers/basescript.h"
#include "platform/soldiers/bulletscript.h"
#include "platform/soldiers/controllerscript.h"
#include "platform/soldiers/lineofsight.h"
#include "platform/soldiers/rotatetoaimgunscript.h"
#include "platform/soldiers/soldierworld.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace soldiers {

void GunScript::Start() {
  layerMask = ControllerScript::LayerMaskOr(layerMask);
  if (SoldierWorld::Of().Game().IsMultiplayer()) Applydamagetoplayer = 0.6f;
  // A clip size of zero or less acts as one round: the gun fires once, then reloads.
  ammo_ = bulletsPerClip > 0 ? bulletsPerClip : 1;
}

Vector3 GunScript::Muzzle() const {
  if (const GameObject* spawn = bulletSpawn.Get()) return spawn->GetTransform().Position();
  return GetTransform().Position() + Vector3{0.0f, 1.4f, 0.0f} + GetTransform().Forward() * 0.6f;
}

void GunScript::Update() {
  BaseScript* base = GetComponent<BaseScript>();
  if (!base || !base->WantsToFire()) return;
  const double now = Time::GameTimeAsDouble();
  timer -= Time::DeltaTime();
  if (timer <= 0.0f) {
    // The timer restarts before the try, so a refused throw also waits a full interval. A
    // successful throw takes the place of this frame's shot.
    timer = grenadeInterval;
    if (FireOneGrenade()) return;
  }
  const RotateToAimGunScript* aim = GetComponent<RotateToAimGunScript>();
  if (aim && aim->IsActiveAndEnabled() && !aim->IsAimed()) return;
  if (reloading_) {
    if (now < reloadDone_) return;
    reloading_ = false;
    ammo_ = bulletsPerClip > 0 ? bulletsPerClip : 1;
  }
  if (now < nextShot_) return;
  FireOneShot();
  // Counted from now, so a late frame is not made up with extra shots: at a rate of 3 the next
  // shot comes 0.33 s later at the earliest. The floor of 0.01 prevents a division by zero and
  // means one shot in 100 s.
  nextShot_ = now + 1.0 / (fireRate > 0.01f ? fireRate : 0.01f);
  if (--ammo_ > 0) return;
  reloading_ = true;
  reloadDone_ = now + reloadTime;
  if (AnimationScript* animation = GetComponent<AnimationScript>()) animation->Reload();
}

bool GunScript::FireOneGrenade() {
  BaseScript* base = GetComponent<BaseScript>();
  const TargetScript* targets = base ? base->Targets() : nullptr;
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  if (!enemy) return false;
  const Vector3 at = enemy->GetTransform().Position();
  Vector3 line = at - GetTransform().Position();
  const float distance = Vec3::Magnitude(line);
  // The distance includes the height difference, but the angle below is measured on the flat, so
  // an enemy straight ahead on higher ground still passes it.
  if (distance < grenadeMinDistance || distance > grenadeMaxDistance) return false;
  line.y = 0.0f;
  Vector3 ahead = GetTransform().Forward();
  ahead.y = 0.0f;
  if (Vec3::Angle(ahead, line) > grenadeMaxAngle) return false;
  if (Random::Value() >= grenadeChance) return false;
  base->ThrowGrenade(at);
  return true;
}

void GunScript::FireOneShot() {
  BaseScript* base = GetComponent<BaseScript>();
  const TargetScript* targets = base ? base->Targets() : nullptr;
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  if (!enemy) return;
  SoldierGame& game = SoldierWorld::Of().Game();
  const RotateToAimGunScript* aim = GetComponent<RotateToAimGunScript>();
  const Vector3 from = Muzzle();
  const Vector3 aimAt = aim && aim->IsActiveAndEnabled() ? aim->AimPoint() : enemy->AimPoint();
  Vector3 dir = Vec3::Normalize(aimAt - from);
  // A unit vector has squared length 1, so less than 0.5 means there was no usable direction from
  // muzzle to aim point.
  if (Vec3::SqrMagnitude(dir) < 0.5f) dir = GetTransform().Forward();
  const Quaternion facing = Quat::LookRotation(dir);
  if (GameObject* spawn = bulletSpawn.Get()) spawn->GetTransform().SetRotation(facing);
  ++shots_;

  // The muzzle's own ray reaches a player still falling.
  RaycastHit hit;
  if (Physics::RaycastOutside(from, dir, hit, 1000.0f, layerMask, &RootOf(GetGameObject())) && hit.GetTransform()) {
    GameObject& struck = hit.GetTransform()->GetGameObject();
    if (struck.CompareTag("Player") && game.DamageFallingPlayer(struck, Applydamagetoplayer, &GetGameObject()))
      Debug::Log("Exists in shooting....");
  }

  const int pellets = pelletsPerShot > 0 ? pelletsPerShot : 1;
  for (int i = 0; i < pellets; ++i) {
    GameObject* b = game.GetPoolobject(Bullettypevalue);
    bullet = b;
    if (!b) break;  // the pool is spent: the rest of the shot is skipped
    // Pitch and yaw are drawn separately for each bullet, each within plus or minus `spread`.
    // Multiplying on the right applies them relative to the aim, not to the world axes.
    const Quaternion off = Quat::Euler(Random::Range(-spread, spread), Random::Range(-spread, spread), 0.0f);
    b->GetTransform().SetPositionAndRotation(from, facing * off);
    if (!b->ActiveSelf()) b->SetActive(true);
    if (GameObject* effects = Guneffects.Get()) effects->SetActive(true);
    M_canShoot = true;
    if (BulletScript* script = b->GetComponent<BulletScript>()) {
      // Pooled bullets are reused, so every shot writes these again over whatever the last shooter
      // left.
      script->damage = Applydamagevalue;
      script->IsAITeamFired = IsAITeam;
      script->shooter = &GetGameObject();
      if (isRocketLauncher) {
        script->target = &enemy->GetGameObject();
        script->detonationDistance = rocketDetonationDistance;
      }
    }
  }
  if (AudioSource* source = shotSource.Get(); source && shotClip) source->PlayOneShot(shotClip);
  if (AnimationScript* animation = GetComponent<AnimationScript>()) animation->Fire();
  // The flash is placed, not parented: a soldier's death never takes a pooled flash with it.
  if (GameObject* f = game.GetPoolobject(flashPool)) {
    flash = f;
    const GameObject* at = flashSpawn.Get() ? flashSpawn.Get() : bulletSpawn.Get();
    f->GetTransform().SetPositionAndRotation(at ? at->GetTransform().Position() : from, facing);
    if (!f->ActiveSelf()) f->SetActive(true);
  }
  // Online the others see one shot effect per gun and second, not every shot.
  if (game.IsMultiplayer() && M_canShoot && !runonce) {
    runonce = true;
    game.RelayShot(*this);
    // Invoke finds the method by name, so this must match the entry in RegisterMethods.
    Invoke("StopFire", 1.0f);
  }
}

}  // namespace soldiers

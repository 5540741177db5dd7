/*
 * Carries one pooled shot from switch-on to switch-off. OnEnable clears what the last life left
 * and starts the life timer, Update steers and sweeps the path, and Hit deals out damage, effects
 * and push, then sets a new timer. They share hit_: once it is set, Update does nothing more and
 * Disableitnow adds no burst. Timers reach their methods by name, so the strings must match those
 * given in RegisterMethods.
 */
#include "platform/soldiers/bulletscript.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/lineofsight.h"
#include "platform/soldiers/soldierworld.h"

using namespace engine;

namespace soldiers {

void BulletScript::Awake() { Invoke("SetTimeToDestroy", lifeTime); }

void BulletScript::OnEnable() {
  // Every trip out of the pool starts a fresh life.
  hit_ = false;
  // Hit picks the effect pool by this flag, so one left from the last life would show the wrong
  // effect.
  Ishitabot = false;
  CancelInvoke("Disableitnow");
  Invoke("Disableitnow", lifeTime);
}

void BulletScript::SetTimeToDestroy() { Disableitnow(); }

void BulletScript::Disableitnow() {
  // A rocket whose life ends on its way still bursts where it is.
  if (!hit_ && target && GetGameObject().ActiveSelf()) {
    hit_ = true;
    Effect(hitEffectPool, GetTransform().Position(), GetTransform().Rotation(), currentHitEffect);
  }
  CancelInvoke("Disableitnow");
  GetGameObject().SetActive(false);
  GetTransform().SetPosition(Vec3::Zero());
}

// Writes to kept even when the pool gives nothing, which clears the last handle. The effect is
// placed before it is switched on.
void BulletScript::Effect(int pool, const Vector3& at, const Quaternion& turn, Handle<GameObject>& kept) {
  GameObject* effect = SoldierWorld::Of().Game().GetPoolobject(pool);
  kept = effect;
  if (!effect) return;
  effect->GetTransform().SetPositionAndRotation(at, turn);
  if (!effect->ActiveSelf()) effect->SetActive(true);
}

void BulletScript::Update() {
  if (hit_) return;
  const float dt = Time::DeltaTime();
  Transform& t = GetTransform();
  if (const GameObject* aim = target.Get()) {
    const Vector3 to = aim->GetTransform().Position() - t.Position();
    if (Vec3::Magnitude(to) <= detonationDistance) {
      // Set before Disableitnow, which would otherwise burst a second time.
      hit_ = true;
      Effect(hitEffectPool, t.Position(), t.Rotation(), currentHitEffect);
      Disableitnow();
      return;
    }
    // Turns by a capped angle: at 180 degrees per second and a 0.02 s frame, at most 3.6 degrees.
    // The sweep below already uses the new heading.
    t.SetRotation(Quat::RotateTowards(t.Rotation(), Quat::LookRotation(to), homingTurnRate * dt));
  }
  const float travel = speed * dt;
  if (travel <= 0.0f) return;
  const Vector3 from = t.Position();
  const Vector3 ahead = t.Forward();
  const Transform* own = nullptr;
  if (const GameObject* s = shooter.Get()) own = &RootOf(*s);
  // The whole step is swept, so no bullet passes through anything between two frames.
  if (RaycastHit hit; Physics::RaycastOutside(from, ahead, hit, travel, layerMask, own) && hit.collider) {
    Hit(hit);
    return;
  }
  t.SetPosition(from + ahead * travel);
}

void BulletScript::Hit(const RaycastHit& hit) {
  hit_ = true;
  Collider* collider = hit.collider.Get();
  GameObject& struck = collider->GetGameObject();
  Transform& t = GetTransform();
  t.SetPosition(hit.point);
  SoldierGame& game = SoldierWorld::Of().Game();
  const Vector3 ahead = t.Forward();

  // hasHitEffect gates the damage too: with it off, a struck hit box goes unhurt.
  if (struck.CompareTag(hitEffectTag) && hasHitEffect) {
    // Soldiers are not hurt, nor is it shown, while the player is still on the way down.
    if (game.HasPools() && game.PlayerHasLanded()) {
      if (HitBox* box = struck.GetComponent<HitBox>()) {
        // Order matters: a team shot on a team box is dealt with first, so it doesn't mark a bot
        // hit even on the bot layer.
        if (box->IsAITeam && IsAITeamFired) {
          box->ApplyDamage(damage, 5.0f, ahead, false, false);
        } else if (struck.Layer() == kBotLayer) {
          box->ApplyDamage(damage, 5.0f, ahead, false, false);
          Ishitabot = true;
        } else if (const Rigidbody* body = hit.rigidbody.Get()) {
          box->ApplyDamage(damage, 3.0f * body->Mass(), ahead, false, false);
        }
      }
      Effect(Ishitabot ? botHitEffectPool : hitEffectPool, hit.point, t.Rotation(), currentHitEffect);
    }
  } else if (!struck.CompareTag("Player") && hasMissEffect) {
    Effect(IsMissile ? missileMissEffectPool : missEffectPool, hit.point + hit.normal * 0.01f,
           Quat::LookRotation(hit.normal), currentMissEffect);
  }

  if (struck.CompareTag("Player")) {
    if (game.IsMultiplayer()) Applydamagetoplayer = 0.45f;
    GameObject& carrier = hit.GetTransform() ? hit.GetTransform()->GetGameObject() : struck;
    game.DamageGroundPlayer(carrier, Applydamagetoplayer, shooter.Get());
    game.DamageFallingPlayer(carrier, Applydamagetoplayer, shooter.Get());
    Debug::Log("Bullet script Exists in shooting....");
  }

  if (Rigidbody* body = hit.rigidbody.Get(); body && !body->IsKinematic())
    body->AddForceAtPosition(ahead * hitForce, hit.point, ForceMode::Impulse);
  // Replaces the life timer with the wait after a hit; hit_ is set by now, so the switch-off adds
  // no burst.
  CancelInvoke("Disableitnow");
  Invoke("Disableitnow", timeToDestroyAfterHitting);
}

}  // namespace soldiers

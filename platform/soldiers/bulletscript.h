#pragma once
// A soldier's bullet, taken from the game's pools: it flies straight (a homing one turns
// to its target), sweeps a ray over each step's travel and stops at the first thing it
// meets. Soldiers' hit boxes take its damage once the player has landed, players are
// hurt through the game, and every hit shows the game's hit or miss effect. It returns
// to its pool by switching itself off at the origin: after its life or just after a hit.
#include <string>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace soldiers {

class BulletScript : public engine::Behaviour {
 public:
  static constexpr int kBotLayer = 21;

  float speed = 120.0f;
  float lifeTime = 2.0f;
  float damage = 5.0f;                  // given by the gun for each shot
  float Applydamagetoplayer = 0.1f;     // damage to a player it hits
  float hitForce = 5.0f;                // push on a rigid body it hits
  float timeToDestroyAfterHitting = 0.0f;
  int layerMask = engine::Physics::kDefaultRaycastLayers;
  bool IsAITeamFired = false;
  bool IsMissile = false;
  bool IsDualbullet = false;
  engine::Handle<engine::GameObject> CheckDualbulletobj;

  // ---- homing (rockets) ----
  engine::Handle<engine::GameObject> target;
  float detonationDistance = 2.0f;
  float homingTurnRate = 180.0f;  // degrees per second

  // ---- effects, by the game's pool indexes ----
  std::string hitEffectTag = "HitBox";
  bool hasHitEffect = true;
  bool hasMissEffect = true;
  int hitEffectPool = 13;
  int botHitEffectPool = 14;
  int missEffectPool = 12;
  int missileMissEffectPool = 18;

  // The soldier that fired it: its own colliders never stop it.
  engine::Handle<engine::GameObject> shooter;

  bool Ishitabot = false;
  engine::Handle<engine::GameObject> currentHitEffect;
  engine::Handle<engine::GameObject> currentMissEffect;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Disableitnow", &BulletScript::Disableitnow);
    t.Add("SetTimeToDestroy", &BulletScript::SetTimeToDestroy);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Disableitnow();
  void SetTimeToDestroy();
  bool HasHit() const { return hit_; }

 private:
  void Hit(const engine::RaycastHit& hit);
  void Effect(int pool, const engine::Vector3& at, const engine::Quaternion& turn,
              engine::Handle<engine::GameObject>& kept);

  bool hit_ = false;
};

}  // namespace soldiers

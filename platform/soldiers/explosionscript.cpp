/*
 * Turns one switch-on into one blast. OnEnable only raises pending_ and starts the switch-off
 * timer; the next Update lowers the flag, then pushes bodies, hurts soldiers and looks for players
 * around the place the object has by then.
 */
#include "platform/soldiers/explosionscript.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/hitbox.h"

using namespace engine;

namespace soldiers {

void ExplosionScript::OnEnable() {
  // The pool switches a blast on before it is put in place: it goes off a frame later.
  pending_ = true;
  CancelInvoke("Disablenow");
  Invoke("Disablenow", explosionTime);
}

void ExplosionScript::Update() {
  if (!pending_) return;
  pending_ = false;
  Blast();
  CheckPlayer();
}

void ExplosionScript::Blast() {
  const Vector3 centre = GetTransform().Position();
  // The floor keeps the falloff below from dividing by zero.
  const float radius = explosionRadius > 0.01f ? explosionRadius : 0.01f;
  // A blast hurts the whole body once, by its part nearest the centre.
  std::vector<std::pair<HealthScript*, float>> hurt;
  for (Collider* c : Physics::OverlapSphere(centre, radius, layerMask)) {
    if (Rigidbody* body = c->AttachedRigidbody(); body && !body->IsKinematic())
      body->AddExplosionForce(explosionForce, centre, radius, 1.0f, ForceMode::Impulse);
    const HitBox* box = c->GetComponent<HitBox>();
    // Boxes without a living soldier still get the push above but no damage.
    HealthScript* health = box && box->HasLivingSoldier() ? box->Health() : nullptr;
    if (!health) continue;
    const float d = Vec3::Distance(c->GetTransform().Position(), centre);
    auto it = std::find_if(hurt.begin(), hurt.end(), [&](const auto& h) { return h.first == health; });
    if (it == hurt.end())
      hurt.emplace_back(health, d);
    else if (d < it->second)
      it->second = d;
  }
  // Damage waits until all colliders are seen, so the nearest distance counts. With radius 6 and
  // damage 50, a part 3 away costs 25; a part whose origin lies beyond the radius costs 0.
  for (const auto& [health, d] : hurt)
    health->Damage(explosionDamage * Mathf::Clamp01(1.0f - d / radius), false, false);
}

void ExplosionScript::CheckPlayer() {
  const Vector3 centre = GetTransform().Position();
  for (GameObject* player : GameObject::FindGameObjectsWithTag("Player"))
    if (Vec3::Distance(player->GetTransform().Position(), centre) <= explosionRadius) Debug::Log("Exists in this...");
}

void ExplosionScript::Disablenow() { GetGameObject().SetActive(false); }

}  // namespace soldiers

/*
 * Waits for the explode flag and starts the Explode routine once. The routine reaches other
 * barrels by setting their flag, so each goes off from its own Update after its own delay and a
 * chain spreads over time.
 */
#include "combat/rig/explosivebarrelscript.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace rig {

void ExplosiveBarrelScript::Update() {
  // Drawn anew each frame, so the delay is ready when the routine starts.
  randomTime = Random::Range(minTime, maxTime);
  if (!explode || routineStarted) return;
  routineStarted = true;
  StartCoroutine(Explode());
}

Routine ExplosiveBarrelScript::Explode() {
  co_await WaitForSeconds(randomTime);
  const Vector3 at = GetTransform().Position();
  if (destroyedBarrelPrefab.IsSet()) destroyedBarrelPrefab.Instantiate(at, GetTransform().Rotation());
  for (Collider* c : Physics::OverlapSphere(at, explosionRadius)) {
    GameObject& other = c->GetGameObject();
    if (Rigidbody* body = c->AttachedRigidbody()) body->AddExplosionForce(explosionForce, at, explosionRadius);
    if (&other == &GetGameObject() || !other.CompareTag("ExplosiveBarrel")) continue;
    if (ExplosiveBarrelScript* barrel = other.GetComponentInParent<ExplosiveBarrelScript>()) barrel->explode = true;
  }
  if (explosionPrefab.IsSet()) explosionPrefab.Instantiate(at, GetTransform().Rotation());
  engine::Destroy(&GetGameObject());
}

}  // namespace rig

/*
 * Takes a rocket from the pool, puts it at the barrel end and pushes it forward. The push starts
 * from rest because ProjectileDestoy::Disableit stills a rocket before switching it off.
 */
#include "combat/projectile.h"

#include "combat/poolmanager.h"

using namespace engine;

bool Projectile::FireNow() {
  if (Poolmanager* pools = Poolmanager::Obj.Get()) {
    GameObject* rocket = pools->GetPoolobject(Poolindex::Playerrocket);
    rocketInstance = rocket ? rocket->GetComponent<Rigidbody>() : nullptr;
  }
  Rigidbody* body = rocketInstance.Get();
  if (!body || !body->GetGameObject().ActiveInHierarchy()) return false;
  const Transform& from = barrelEnd ? barrelEnd->GetTransform() : GetTransform();
  body->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
  body->AddForce(from.Forward() * Force, ForceMode::Force);
  return true;
}

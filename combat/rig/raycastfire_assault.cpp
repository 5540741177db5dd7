/*
 * Casts projectilecount separate rays per call and puts a mark where each hits an object tagged
 * "Untagged"; a miss or another tag skips just that ray.
 */
#include "combat/rig/raycastfire_assault.h"

#include "platform/physics/physics.h"

using namespace engine;

namespace rig {

void RayCastFire_Assault::fire() {
  const Transform& t = GetTransform();
  for (int i = 0; i < projectilecount; ++i) {
    // Offsets are relative to a forward of length one, so 0.1 tilts the ray by up to about 5.7
    // degrees per axis.
    const Vector3 dir = t.Forward() + t.Up() * Random::Range(-inaccuracy, inaccuracy) +
                        t.Right() * Random::Range(-inaccuracy, inaccuracy);
    RaycastHit hit;
    if (!Physics::Raycast(t.Position(), dir, hit, kReach)) continue;
    Transform* surface = hit.GetTransform();
    if (!surface || !surface->GetGameObject().CompareTag("Untagged") || !impactnormal.IsSet()) continue;
    GameObject* hole = impactnormal.Instantiate(hit.point, Quat::FromToRotation(Vec3::Up(), hit.normal), surface);
    if (hole) hole->SetName("BulletShot");
  }
}

}  // namespace rig

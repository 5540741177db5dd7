#include "platform/soldiers/lineofsight.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using namespace engine;

namespace soldiers {

namespace {

bool Under(const Transform& t, const Transform* root) { return root && (&t == root || t.IsChildOf(*root)); }

}  // namespace

const Transform& RootOf(const GameObject& object) {
  const Transform* t = &object.GetTransform();
  while (t->Parent()) t = t->Parent();
  return *t;
}

bool ClearLine(const Vector3& from, const Vector3& to, int layerMask, const Transform* looker,
               const Transform* target) {
  const Vector3 line = to - from;
  const float length = Vec3::Magnitude(line);
  if (length < 1e-4f) return true;
  for (const RaycastHit& hit : Physics::RaycastAll(from, line / length, length, layerMask)) {
    const Collider* c = hit.collider.Get();
    if (!c) continue;
    const Transform& t = c->GetTransform();
    if (Under(t, looker)) continue;
    return Under(t, target);
  }
  return true;
}

}  // namespace soldiers

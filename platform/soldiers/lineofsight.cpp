/*
 * Answers whether a straight line between two points is free, by ray cast, and finds an object's
 * topmost ancestor.
 */
#include "platform/soldiers/lineofsight.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using namespace engine;

namespace soldiers {

const Transform& RootOf(const GameObject& object) {
  const Transform* t = &object.GetTransform();
  while (t->Parent()) t = t->Parent();
  return *t;
}

bool ClearLine(const Vector3& from, const Vector3& to, int layerMask, const Transform* looker,
               const Transform* target) {
  const Vector3 line = to - from;
  const float length = Vec3::Magnitude(line);
  // Ends closer than this count as clear, which also keeps the division by `length` below from a
  // zero.
  if (length < 1e-4f) return true;
  if (target) return Physics::RaycastReaches(from, line / length, length, layerMask, looker, *target);
  RaycastHit hit;
  // Without a target, whatever collider the ray meets blocks the line.
  return !Physics::RaycastOutside(from, line / length, hit, length, layerMask, looker) || !hit.collider.Get();
}

}  // namespace soldiers

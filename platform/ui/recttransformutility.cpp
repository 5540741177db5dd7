/*
 * Casts a ray along +z from the screen point onto the rect's plane and maps the hit into the
 * rect's own space, where containment is a plain bounds test.
 */
#include "platform/ui/recttransformutility.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/ui/recttransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
  rect.GetRect();  // brings the Transform up to date
  const Transform& t = rect.GetTransform();
  const Matrix4x4 m = t.LocalToWorldMatrix();
  // A zero scale makes the matrix singular, and the inverse below would not exist.
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  const Vector3 normal = t.Rotation() * Vector3{0.0f, 0.0f, 1.0f};
  const Vector3 dir{0.0f, 0.0f, 1.0f};
  const float facing = glm::dot(dir, normal);
  // This is the divisor below; near zero the ray runs parallel to the plane.
  if (std::abs(facing) < 1e-6f) return false;
  const Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
  // Distance along the ray to the plane: for an unrotated rect at z = 5 it is 5 * 1 / 1 = 5.
  const float along = glm::dot(t.Position() - origin, normal) / facing;
  const Vector3 local = glm::inverse(m) * Vector4{origin + dir * along, 1.0f};
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.GetRect().Contains(local);
}

}  // namespace engine

/*
 * Turns a capsule given by centre, radius, total height and axis into a Bullet shape or into
 * triangles. Both ways go through Dimensions, so they agree on how scale changes the capsule, and
 * each accepted change ends in ShapeChanged.
 */
#include "platform/physics/capsulecollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/shapemesh.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = std::fabs(h);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // direction_ indexes the scale vector in Dimensions, so a bad axis is logged and the old one
  // kept.
  if (axis < 0 || axis > 2) {
    Debug::LogError("CapsuleCollider direction must be 0, 1 or 2 (got " + std::to_string(axis) + ")");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfCylinder) const {
  // The two axes across the capsule: direction 1 gives 2 and 0.
  int a = (direction_ + 1) % 3, b = (direction_ + 2) % 3;
  radius = radius_ * std::max(scale[a], scale[b]);
  float height = height_ * scale[direction_];
  // Radius 0.5 and height 2 leave 0.5 on each side of the centre. Height 0.8 would give -0.1, so
  // it becomes 0: a sphere, taller than the height asked for.
  halfCylinder = std::max(0.0f, height * 0.5f - radius);
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const Vector3& scale, bool /*onBody*/) const {
  float radius, half;
  Dimensions(scale, radius, half);
  auto s = std::make_unique<ColliderShape>();
  // Bullet's capsule height is the straight part only, without the caps, hence half * 2.
  if (direction_ == 0)
    s->shape = std::make_unique<btCapsuleShapeX>(radius, half * 2);
  else if (direction_ == 2)
    s->shape = std::make_unique<btCapsuleShapeZ>(radius, half * 2);
  else
    s->shape = std::make_unique<btCapsuleShape>(radius, half * 2);
  s->offset.setOrigin(bt::ToBt(center_ * scale));
  return s;
}

void CapsuleCollider::AppendTriangles(StaticGeometry& out) const {
  const Transform& t = GetTransform();
  float radius, half;
  Dimensions(AbsScale(), radius, half);
  // AppendCapsule runs along y: turn y onto the capsule's axis.
  Quaternion axis = Quat::Identity();
  // A quarter turn of -90 degrees about z takes +y to +x, and one of +90 degrees about x takes +y
  // to +z.
  if (direction_ == 0)
    axis = glm::angleAxis(-Mathf::PI / 2, Vector3(0, 0, 1));
  else if (direction_ == 2)
    axis = glm::angleAxis(Mathf::PI / 2, Vector3(1, 0, 0));
  AppendCapsule(out, t.TransformPoint(center_), t.Rotation() * axis, radius, half);
}

}  // namespace engine

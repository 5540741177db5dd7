/*
 * Gives a sphere collider its Bullet shape and its static triangles, both sized by ScaledRadius so
 * that they agree. The setters store the new value before calling ShapeChanged.
 */
#include "platform/physics/spherecollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/shapemesh.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
  // Radius 0.5 under scale (1, 3, 2) gives 1.5. The maximum is signed, so AppendTriangles passes
  // absolute scales.
  return radius_ * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const Vector3& scale, bool /*onBody*/) const {
  auto s = std::make_unique<ColliderShape>();
  s->shape = std::make_unique<btSphereShape>(ScaledRadius(scale));
  // A btSphereShape is centred on its own origin, so the scaled centre travels in the offset.
  s->offset.setOrigin(bt::ToBt(center_ * scale));
  return s;
}

void SphereCollider::AppendTriangles(StaticGeometry& out) const {
  const Transform& t = GetTransform();
  AppendCapsule(out, t.TransformPoint(center_), t.Rotation(), ScaledRadius(AbsScale()), 0.0f);
}

}  // namespace engine

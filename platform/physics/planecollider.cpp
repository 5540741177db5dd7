/*
 * Builds a flat ground plane for Bullet and emits the same plane as triangles for static geometry.
 * Both setters pass through ShapeChanged, and both BuildShape and AppendTriangles work from half
 * extents.
 */
#include "platform/physics/planecollider.h"

#include "platform/core/transform.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/shapemesh.h"
#include "platform/physics/staticgeometry.h"

namespace engine {

void PlaneCollider::SetSize(const Vector2& s) {
  size_ = glm::abs(s);
  ShapeChanged();
}

void PlaneCollider::SetInfinite(bool on) {
  infinite_ = on;
  ShapeChanged();
}

std::unique_ptr<ColliderShape> PlaneCollider::BuildShape(const Vector3& scale, bool /*onBody*/) const {
  auto s = std::make_unique<ColliderShape>();
  if (infinite_) {
    s->shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    return s;
  }
  // Half extents: Size (10, 10) under scale (2, 1, 3) gives hx 10 and hz 15. A zero on either axis
  // leaves no shape.
  btScalar hx = size_.x * scale.x * 0.5, hz = size_.y * scale.z * 0.5;
  if (hx <= 0 || hz <= 0) return nullptr;
  s->mesh = std::make_unique<btTriangleMesh>();
  // This corner order makes both triangle normals point along +y.
  btVector3 p0(-hx, 0, -hz), p1(-hx, 0, hz), p2(hx, 0, hz), p3(hx, 0, -hz);
  s->mesh->addTriangle(p0, p1, p2);
  s->mesh->addTriangle(p0, p2, p3);
  // Bullet keeps a raw pointer to the mesh, so ColliderShape must hold both together.
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
  return s;
}

void PlaneCollider::AppendTriangles(StaticGeometry& out) const {
  const Transform& t = GetTransform();
  Vector3 scale = AbsScale();
  // Triangles cannot be endless, so an infinite plane becomes a large square that ignores scale.
  float hx = infinite_ ? kInfinitePlaneExtent * 0.5f : size_.x * scale.x * 0.5f;
  float hz = infinite_ ? kInfinitePlaneExtent * 0.5f : size_.y * scale.z * 0.5f;
  AppendQuad(out, t.Position(), t.Rotation(), hx, hz);
}

}  // namespace engine

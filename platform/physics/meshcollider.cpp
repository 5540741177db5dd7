/*
 * Keeps a triangle mesh and makes Bullet shapes or world-space static triangles from it. SetMesh
 * drops triangles with bad indices, and the other methods rely on that to index the vertices
 * unchecked. On a body the shape is a convex hull, which fills in hollows; elsewhere it is the
 * triangles themselves.
 */
#include "platform/physics/meshcollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/staticgeometry.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  std::vector<int> kept;
  kept.reserve(indices.size());
  size_t dropped = 0;
  int count = static_cast<int>(vertices.size());
  // Stops before an incomplete triple: 7 indices give triangles at 0 and 3, with one index left
  // over.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (indices.size() % 3 != 0 || dropped > 0)
    Debug::LogError("MeshCollider '" + Name() + "': dropped " + std::to_string(dropped) +
                    " triangles with bad indices (" + std::to_string(indices.size() % 3) + " indices left over)");
  // Vertices stay even if no kept triangle uses them, so the indices need no renumbering.
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  ShapeChanged();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& scale, bool onBody) const {
  if (indices_.empty()) return nullptr;
  auto s = std::make_unique<ColliderShape>();
  if (onBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Only vertices that a triangle uses shape the hull. Passing false puts off the bounds update,
    // which then runs once after the loop.
    for (int i : indices_) hull->addPoint(bt::ToBt(vertices_[static_cast<size_t>(i)] * scale), false);
    hull->recalcLocalAabb();
    s->shape = std::move(hull);
    return s;
  }
  s->mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    s->mesh->addTriangle(bt::ToBt(vertices_[static_cast<size_t>(indices_[i])] * scale),
                         bt::ToBt(vertices_[static_cast<size_t>(indices_[i + 1])] * scale),
                         bt::ToBt(vertices_[static_cast<size_t>(indices_[i + 2])] * scale));
  }
  // The shape reads the triangles through this pointer, so the mesh is stored beside it in the
  // same ColliderShape.
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
  return s;
}

void MeshCollider::AppendTriangles(StaticGeometry& out) const {
  Matrix4x4 m = GetTransform().LocalToWorldMatrix();
  // The w of 1 makes the matrix's translation apply; scale comes from the matrix too, unlike in
  // BuildShape, which is handed it.
  auto world = [&](int i) { return Vector3(m * Vector4(vertices_[static_cast<size_t>(i)], 1.0f)); };
  for (size_t i = 0; i + 2 < indices_.size(); i += 3)
    out.AddTriangle(world(indices_[i]), world(indices_[i + 1]), world(indices_[i + 2]));
}

}  // namespace engine

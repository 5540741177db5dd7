#pragma once
// A triangle mesh in the object's local space. Static, it collides as the exact
// triangles; on a rigid body (kinematic too) it collides as the convex hull of its
// vertices, since a moving body needs a convex shape.
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Three indices per triangle; triangles with an index outside the vertex list are
  // dropped with an error line.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  void AppendTriangles(StaticGeometry& out) const override;
  bool ShapeDependsOnBody() const override { return true; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine

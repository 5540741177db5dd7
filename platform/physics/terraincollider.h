#pragma once
// A height field: Resolution x Resolution samples spread over Size.x by Size.z
// metres from the object's origin (its corner) along x and z; each sample, 0..1,
// times Size.y is the ground's height there. Terrains are static ground only.
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  int Resolution() const { return resolution_; }
  // Row by row along z: heights[z * resolution + x]. Refused (with an error line)
  // unless resolution is at least 2 and there are resolution * resolution samples.
  void SetHeights(int resolution, std::vector<float> heights);
  const std::vector<float>& Heights() const { return heights_; }
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& s);

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  void AppendTriangles(StaticGeometry& out) const override;
  bool CanJoinBody() const override { return false; }

 private:
  float HeightAt(int x, int z, float scaleY) const;
  int resolution_ = 0;
  std::vector<float> heights_;
  Vector3 size_{100.0f, 10.0f, 100.0f};
};

}  // namespace engine

/*
 * Keeps a square grid of normalised heights and turns it into a Bullet height field or into
 * triangles. Both go through HeightAt and use the same cell sizes, so the two surfaces match.
 * Until SetHeights has accepted a grid, BuildShape returns null and AppendTriangles adds nothing.
 */
#include "platform/physics/terraincollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/staticgeometry.h"

namespace engine {

void TerrainCollider::SetHeights(int resolution, std::vector<float> heights) {
  // Widening before the multiplication keeps a large resolution from overflowing int. A refused
  // call leaves the previous grid in place.
  if (resolution < 2 || heights.size() != static_cast<size_t>(resolution) * static_cast<size_t>(resolution)) {
    Debug::LogError("TerrainCollider '" + Name() + "': " + std::to_string(heights.size()) +
                    " heights do not make a grid of resolution " + std::to_string(resolution));
    return;
  }
  for (float& h : heights) h = Mathf::Clamp01(h);
  resolution_ = resolution;
  heights_ = std::move(heights);
  ShapeChanged();
}

void TerrainCollider::SetSize(const Vector3& s) {
  size_ = bt::Abs(s);
  ShapeChanged();
}

float TerrainCollider::HeightAt(int x, int z, float scaleY) const {
  // No bounds check: x and z must be below the resolution. At resolution 3, x 1 and z 2 read index
  // 7; a sample of 0.5 with size 10 and scale 2 is 10 metres high.
  return heights_[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] * size_.y *
         scaleY;
}

std::unique_ptr<ColliderShape> TerrainCollider::BuildShape(const Vector3& scale, bool /*onBody*/) const {
  if (resolution_ < 2) return nullptr;
  auto s = std::make_unique<ColliderShape>();
  // Bullet's height field keeps a pointer to the samples instead of copying them, so they live in
  // the ColliderShape beside the shape that reads them.
  s->heights.reserve(heights_.size());
  for (int z = 0; z < resolution_; ++z)
    for (int x = 0; x < resolution_; ++x) s->heights.push_back(HeightAt(x, z, scale.y));
  auto [lo, hi] = std::minmax_element(s->heights.begin(), s->heights.end());
  float minH = *lo, maxH = *hi;
  auto field =
      std::make_unique<btHeightfieldTerrainShape>(resolution_, resolution_, s->heights.data(), minH, maxH, 1, false);
  // There is one cell fewer than samples along a side: 101 samples over 100 metres make 1 metre
  // cells.
  btScalar cellX = size_.x * scale.x / (resolution_ - 1);
  btScalar cellZ = size_.z * scale.z / (resolution_ - 1);
  // The y factor stays 1 because HeightAt has already applied the size and scale to the samples.
  field->setLocalScaling(btVector3(cellX, 1, cellZ));
  s->shape = std::move(field);
  // Bullet centres a height field on its bounds; the terrain's origin is its corner.
  s->offset.setOrigin(btVector3(size_.x * scale.x * 0.5, (minH + maxH) * 0.5, size_.z * scale.z * 0.5));
  return s;
}

void TerrainCollider::AppendTriangles(StaticGeometry& out) const {
  if (resolution_ < 2) return;
  const Transform& t = GetTransform();
  Vector3 scale = AbsScale();
  float cellX = size_.x * scale.x / static_cast<float>(resolution_ - 1);
  float cellZ = size_.z * scale.z / static_cast<float>(resolution_ - 1);
  Vector3 origin = t.Position();
  Quaternion rotation = t.Rotation();
  auto at = [&](int x, int z) {
    return origin +
           rotation * Vector3(static_cast<float>(x) * cellX, HeightAt(x, z, scale.y), static_cast<float>(z) * cellZ);
  };
  // The same split of each cell as the collision shape.
  for (int z = 0; z + 1 < resolution_; ++z) {
    for (int x = 0; x + 1 < resolution_; ++x) {
      // Both triangles share the diagonal from (x + 1, z) to (x, z + 1) and wind so that their
      // normals point up. A grid of resolution 3 gives 4 cells and 8 triangles.
      out.AddTriangle(at(x, z), at(x, z + 1), at(x + 1, z));
      out.AddTriangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
    }
  }
}

}  // namespace engine

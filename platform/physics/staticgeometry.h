#pragma once
// The scene's static collision geometry as one triangle soup, for building nav-meshes.
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

// World-space triangles: indices holds three vertex indices per triangle, and
// cross(b - a, c - a) points out of the solid (up for ground). An infinite plane
// contributes a square of kInfinitePlaneExtent metres a side around its origin.
struct StaticGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;

  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Appends a triangle; the winding is the caller's.
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
};

inline constexpr float kInfinitePlaneExtent = 1000.0f;

// Triangles of every enabled, non-trigger collider with no non-kinematic rigid body,
// on active objects whose layer is in layerMask: boxes, spheres, capsules, meshes,
// planes and terrains (character controllers move, so they are left out). Walks the
// scene's objects, so it needs no physics step first.
StaticGeometry CollectStaticGeometry(int layerMask = ~0);

}  // namespace engine

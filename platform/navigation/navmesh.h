#pragma once
// Queries on the current engine's navigation mesh. An area mask selects polygons by
// area: bit n for area n. Walkable ground is area 0 (mask 1); AllAreas takes all.
#include "platform/core/mathf.h"
#include "platform/navigation/navmeshhit.h"
#include "platform/navigation/navmeshpath.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 0;

  // The nearest mesh point within maxDistance of source.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // True for a complete or partial path (one that ends as near the target as the mesh
  // allows); false, with an invalid path, when either end is off the mesh.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  // Walks the mesh surface from source towards target; true if an edge stops it
  // (hit holds where), false if target is reached (hit holds the end).
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
  // Rebuilds from the scene's static geometry with the world's settings.
  static bool Build();
};

}  // namespace engine

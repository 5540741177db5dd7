#pragma once
// Voxelises triangles into a tiled, carvable navigation mesh.
#include <memory>
#include <string>

#include "platform/navigation/navmeshdata.h"
#include "platform/navigation/navmeshgeometry.h"
#include "platform/navigation/navmeshsettings.h"

namespace engine {

class NavMeshBuilder {
 public:
  // Null when nothing is walkable, or (with an error line) when the settings or the
  // extent cannot be built. Triangles with an index out of range are skipped. Tiles
  // are voxelised on `workers` threads (0: as many as the machine has, up to 8); the
  // mesh is the same whatever their number.
  static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                            int workers = 0);

  // Why the settings cannot be built, or empty when they can.
  static std::string Check(const NavMeshSettings& settings);
};

}  // namespace engine

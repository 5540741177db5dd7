#pragma once
// Stored navigation meshes. A scene's mesh is voxelised once and kept in a folder as
// the tile cache's compressed layers (so obstacles can still re-cut tiles) and the
// finished Detour tiles, under the scene's name and keyed by a hash of its static
// geometry and the build settings. Loading reads the tiles back as they were built.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/navigation/navmeshgeometry.h"
#include "platform/navigation/navmeshsettings.h"

namespace engine {

class NavMeshData;

class NavMeshStore {
 public:
  // Where meshes are kept; empty (the default) keeps none.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();

  static uint64_t Key(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  // The scene's stored mesh if it was built from this key; null when there is none,
  // or (with a log line) when the stored one is out of date or unreadable.
  static std::unique_ptr<NavMeshData> Load(std::string_view scene, uint64_t key);
  // False (with a log line) if it could not be written.
  static bool Save(std::string_view scene, uint64_t key, const NavMeshData& data);
};

}  // namespace engine

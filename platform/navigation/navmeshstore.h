#pragma once
// Stored navigation meshes. A scene's mesh is voxelised once and kept in a folder as
// the tile cache's compressed layers (so obstacles can still re-cut tiles) and the
// finished Detour tiles, under the scene's name and keyed by a hash of its static
// geometry and the build settings. Loading reads the tiles back as they were built.
// A read-only shipped folder (meshes baked with the game) is consulted first; what
// had to be built is kept in the writable folder. A link, FIFO, device or folder in a
// mesh's place, or a file far larger than a mesh, is left as it is (with a warning) and
// the mesh is built instead.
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
  // A scene's mesh is a few hundred kilobytes; a file past this is none.
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;

  // Where meshes are kept; empty (the default) keeps none.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();
  // Read first and never written; empty (the default) has none.
  static void SetShippedFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& ShippedFolder();

  static uint64_t Key(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  // The scene's shipped, else stored, mesh if it was built from this key; null when
  // there is none, or (with a log line per folder) when one is out of date or unreadable.
  static std::unique_ptr<NavMeshData> Load(std::string_view scene, uint64_t key);
  // Into the writable folder; false (with a log line) if it could not be written.
  static bool Save(std::string_view scene, uint64_t key, const NavMeshData& data);
};

}  // namespace engine

#pragma once
// `ironquake bake-navmesh`: loads every registered scene of each scene list in a
// throwaway data folder and copies the navigation meshes that had to be built into
// the shipped folder, so a first run reads them instead of voxelising.
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace app {

// Each entry registers one scene list into the current engine. Returns the exit code.
// Shipped meshes no scene builds any more are removed.
int BakeNavMesh(const std::vector<std::function<void()>>& sceneLists, const std::filesystem::path& into,
                std::ostream& out);

// What loading every scene of the lists in a fresh data folder found.
struct SceneMeshes {
  bool complete = false;         // every list played to its last scene
  std::set<std::string> meshed;  // scenes with a mesh a frame after their load
  std::set<std::string> built;   // meshes the runs had to build and keep (file names)
};
// With `shipped` the shipped meshes are read first, as in a game run; without, every
// mesh is built.
SceneMeshes LoadEveryScene(const std::vector<std::function<void()>>& sceneLists, bool shipped,
                           const std::function<void(const std::filesystem::path& built)>& onBuilt = {});

}  // namespace app

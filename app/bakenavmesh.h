#pragma once
// `ironquake bake-navmesh`: loads every registered scene of each scene list in a
// throwaway data folder and copies the navigation meshes that had to be built into
// the shipped folder, so a first run reads them instead of voxelising.
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace app {

// Each entry registers one scene list into the current engine. Returns the exit code.
int BakeNavMesh(const std::vector<std::function<void()>>& sceneLists, const std::filesystem::path& into,
                std::ostream& out);

}  // namespace app

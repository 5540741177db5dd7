#pragma once
// Where the game keeps its files: the application's data folder (what ships with the
// game) and the persistent data folder (what the game stores). Both default to
// $XDG_DATA_HOME/ironquake, or ~/.local/share/ironquake; the runner's --data-dir
// sets both.
#include <filesystem>

namespace engine {

class DataPaths {
 public:
  static std::filesystem::path DataPath();
  static std::filesystem::path PersistentDataPath();

  // An empty path goes back to the default.
  static void SetDataPath(const std::filesystem::path& path);
  static void SetPersistentDataPath(const std::filesystem::path& path);
  static void SetDataDir(const std::filesystem::path& path);  // both at once

  // The default folder as the environment gives it now.
  static std::filesystem::path DefaultFolder();

  // The first entry inside a data folder, on the way down to `path` (itself included),
  // that is a link; empty when there is none or `path` lies outside both folders. Only
  // a data folder itself may be a link: a link inside it would lead its files outside.
  static std::filesystem::path LinkInside(const std::filesystem::path& path);
};

}  // namespace engine

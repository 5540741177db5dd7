#include "platform/files/datapaths.h"

#include <cstdlib>

namespace engine {
namespace {

struct Folders {
  std::filesystem::path data;
  std::filesystem::path persistent;
};

Folders& State() {
  static Folders f;
  return f;
}

// An unset or relative variable is ignored, as the XDG rules ask.
std::filesystem::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path p(value);
  return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path DataPaths::DefaultFolder() {
  if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "ironquake";
  if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) return home / ".local" / "share" / "ironquake";
  // No home at all (a bare service account): keep the data beside the working folder.
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return (ec ? std::filesystem::path(".") : cwd) / "ironquake-data";
}

std::filesystem::path DataPaths::DataPath() {
  const auto& p = State().data;
  return p.empty() ? DefaultFolder() : p;
}

std::filesystem::path DataPaths::PersistentDataPath() {
  const auto& p = State().persistent;
  return p.empty() ? DefaultFolder() : p;
}

void DataPaths::SetDataPath(const std::filesystem::path& path) { State().data = path; }
void DataPaths::SetPersistentDataPath(const std::filesystem::path& path) { State().persistent = path; }

void DataPaths::SetDataDir(const std::filesystem::path& path) {
  SetDataPath(path);
  SetPersistentDataPath(path);
}

}  // namespace engine

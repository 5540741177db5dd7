#include "platform/files/datapaths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <iterator>
#include <vector>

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

// The entries of `path` below `folder`, each as a full path; nothing when `path` is not
// inside it.
std::vector<std::filesystem::path> EntriesBelow(const std::filesystem::path& folder, const std::filesystem::path& path) {
  const std::filesystem::path base = folder.lexically_normal();
  const std::filesystem::path full = path.lexically_normal();
  auto b = base.begin(), f = full.begin();
  if (base == "." && full.is_relative()) b = base.end();  // every relative path is inside "."
  for (; b != base.end() && f != full.end() && *b == *f; ++b, ++f) {
  }
  // "a/b/" ends in an empty part.
  if (b != base.end() && !(b->empty() && std::next(b) == base.end())) return {};
  std::vector<std::filesystem::path> entries;
  std::filesystem::path at = folder;
  for (; f != full.end(); ++f) {
    if (f->empty()) continue;
    at /= *f;
    entries.push_back(at);
  }
  return entries;
}

}  // namespace

std::filesystem::path DataPaths::LinkInside(const std::filesystem::path& path) {
  for (const std::filesystem::path& folder : {DataPath(), PersistentDataPath()}) {
    if (folder.empty()) continue;
    for (const std::filesystem::path& entry : EntriesBelow(folder, path)) {
      struct stat st {};
      if (::lstat(entry.c_str(), &st) != 0) break;  // nothing further down is there
      if (S_ISLNK(st.st_mode)) return entry;
    }
  }
  return {};
}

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

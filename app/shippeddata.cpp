/*
 * Searches for the game data folder once per process and keeps the result with the folders tried,
 * so the path and the failure message agree.
 */
#include "app/shippeddata.h"

#include <vector>

#include "platform/core/cleantext.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Search {
  fs::path found;
  std::vector<fs::path> looked;
};

// The error code overload makes an absent or unreachable path count as no data instead of
// throwing.
bool HoldsData(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / "feeds", ec);
}

// Compares whole path components: for folder /b, /b/bin/x gives bin/x and is inside, while /bc/x
// gives ../bc/x and is not.
bool Inside(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path rel = file.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

Search Find() {
  Search s;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = (exe.parent_path() / IQ_DATA_FROM_BIN).lexically_normal();
    s.looked.push_back(beside);
    if (HoldsData(beside)) {
      s.found = beside;
      return s;
    }
  }
  // Only a developer's build, still where it was built, falls back to the sources.
  if (ec || Inside(exe, IQ_BUILD_DIR)) {
    s.looked.emplace_back(IQ_SOURCE_DATA_DIR);
    if (HoldsData(IQ_SOURCE_DATA_DIR)) s.found = IQ_SOURCE_DATA_DIR;
  }
  return s;
}

const Search& Found() {
  static const Search s = Find();
  return s;
}

}  // namespace

const fs::path& ShippedDataDir() { return Found().found; }

std::string ShippedDataMissing() {
  std::string where;
  // Two folders tried, a and b, come out as "a nor in b" after the prefix below.
  for (const fs::path& p : Found().looked) where += (where.empty() ? "" : " nor in ") + engine::EscapeText(p.string());
  return "no shipped game data in " + (where.empty() ? std::string("any folder") : where);
}

}  // namespace app

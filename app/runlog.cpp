#include "app/runlog.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/runner.h"
#include "platform/core/cleantext.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + engine::EscapeText(path.string()) + "\""; }

// The entry below `folder` (links inside it not followed) that is the file with this
// device and inode; empty when none is.
fs::path EntryOf(const fs::path& folder, dev_t device, ino_t inode) {
  struct stat st {};
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (::lstat(it->path().c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode) return it->path();
  }
  return {};
}

// `path` with each link in its last part followed, as an open follows them.
fs::path Followed(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) break;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Why the log may not go in the folder `log` leads to; "" when that is neither the data
// folder nor below it. Each folder on the way up is known by what it is, so another path
// to the data folder (a link, a bind mount) leads into it too.
std::string InDataFolder(const std::string& log, const std::string& dataDir) {
  struct stat data {};
  if (::stat(dataDir.c_str(), &data) != 0) return {};  // nothing stored yet
  fs::path parent = Followed(log).parent_path();
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(parent.empty() ? fs::path(".") : parent, ec);
  if (ec) return {};  // no folder to write in: the open says why
  for (fs::path up = folder;; up = up.parent_path()) {
    struct stat st {};
    if (::stat(up.c_str(), &st) == 0 && st.st_dev == data.st_dev && st.st_ino == data.st_ino)
      return Quoted(log) + " leads into the data folder " + Quoted(dataDir) +
             ", where the log could replace a stored file; name a file outside it";
    if (up == up.parent_path()) return {};
  }
}

}  // namespace

std::string ReserveRunLog(engine::LogLevel min, const std::string& log, const std::string& dataDir) {
  if (log.empty()) {
    engine::Debug::ConfigureOutput(min);
    return {};
  }
  // The user's own data folder keeps its files whichever folder this run plays on.
  std::vector<std::string> folders{dataDir};
  if (const std::string own = DefaultDataDir(); own != dataDir) folders.push_back(own);
  for (const std::string& folder : folders)
    if (std::string why = InDataFolder(log, folder); !why.empty()) return why;
  // By what the open reached: a hard link, or a link from outside, to a stored file.
  auto storedFile = [log, folders](const struct stat& st) -> std::string {
    if (!S_ISREG(st.st_mode)) return {};  // a FIFO or a device keeps nothing to lose
    for (const std::string& folder : folders)
      if (const fs::path entry = EntryOf(folder, st.st_dev, st.st_ino); !entry.empty())
        return Quoted(log) + " is the data folder's " + Quoted(entry) +
               " under another name, which the log would replace; name a file outside the data folder";
    return {};
  };
  std::string error;
  if (!engine::Debug::ReserveOutput(min, log, &error, storedFile)) return error;
  return {};
}

}  // namespace app

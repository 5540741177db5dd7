#include "platform/files/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& why) {
  const std::filesystem::path file = folder / "ironquake.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FolderLock(-1);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd);
  const int err = errno;
  ::close(fd);
  why = err == EWOULDBLOCK ? "another run is playing on the data folder " + folder.string() +
                                 "; wait for it to end or give this run another --data-dir"
                           : "could not lock the data folder " + folder.string() + ": " + std::strerror(err);
  return std::nullopt;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine

/*
 * Holds a data folder for one process through a non-blocking flock on a file inside it, and can
 * later tell whether that file is still the one locked. The lock lives as long as the open
 * descriptor, which the FolderLock owns; a descriptor of -1 stands for a lock taken without a
 * file.
 */
#include "platform/files/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/regularfile.h"

namespace engine {

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& why) {
  const std::filesystem::path file = folder / "ironquake.lock";
  RegularFile lockFile = RegularFile::Open(file, O_RDWR | O_CREAT);
  // A lock file that may not be written (a read-only folder) still takes the lock.
  if (lockFile.Status() == FileStatus::Unreadable && !lockFile.NotRegular())
    lockFile = RegularFile::Open(file, O_RDONLY);
  if (!lockFile.Ok()) {
    // No file there and none can be made: nobody can write in this folder either.
    if (lockFile.Status() == FileStatus::Missing) return FolderLock(file, -1);
    why = "could not lock the data folder " + folder.string() + ": " + file.string() + " is " +
          (lockFile.NotRegular() ? lockFile.Reason() + ", and is left as it is"
                                                     : "there but cannot be opened (" + lockFile.Reason() + ")") +
          "; remove it or give this run another --data-dir";
    return std::nullopt;
  }
  // Taken out of lockFile, whose destructor would otherwise close the descriptor and drop the lock
  // with it.
  const int fd = lockFile.Release();
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(file, fd);
  // Saved first, since close may change errno.
  const int err = errno;
  ::close(fd);
  why = err == EWOULDBLOCK ? "another run is playing on the data folder " + folder.string() +
                                 "; wait for it to end or give this run another --data-dir"
                           : "could not lock the data folder " + folder.string() + ": " + std::strerror(err);
  return std::nullopt;
}

std::string FolderLock::Lost() const {
  if (fd_ < 0) return {};
  const std::string lockFile = "its lock file " + file_.string();
  struct stat held {};
  if (::fstat(fd_, &held) != 0) {
    const int err = errno;
    return lockFile + " cannot be looked at: " + std::strerror(err);
  }
  struct stat there {};
  // lstat, so that a link put in the file's place is compared as itself and not as its target.
  if (::lstat(file_.c_str(), &there) != 0) {
    const int err = errno;
    return lockFile + (err == ENOENT || err == ENOTDIR ? " is gone" : " cannot be looked at: " + std::string(std::strerror(err)));
  }
  // A lock file deleted and made anew has the same path but another inode, while the descriptor
  // still refers to the old one. Inode numbers are unique only within a device, so both are
  // compared.
  if (held.st_nlink == 0 || there.st_dev != held.st_dev || there.st_ino != held.st_ino)
    return lockFile + " is not the one this run locked";
  return {};
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine

#pragma once
// Keeps other processes off a data folder while one run plays on it: two runs
// spending the same stored cash would lose one's updates. The lock is the operating
// system's on the file "ironquake.lock" in the folder; it ends with the process,
// however it ends, so a crashed run never leaves the folder locked.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FolderLock {
 public:
  // The lock, or nothing with the reason in `why` when another process holds it or the
  // lock file is there but cannot be opened (a link, a FIFO, a folder, no permission:
  // it is left as it is). A folder where no lock file can be made (read-only, missing)
  // cannot be written by anyone either: the lock is then taken without a file.
  static std::optional<FolderLock> Take(const std::filesystem::path& folder, std::string& why);

  FolderLock(FolderLock&& other) noexcept : file_(std::move(other.file_)), fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

  // Why the folder at the path is no longer the one locked (it, or its lock file, was
  // deleted or replaced while the lock was held): what was stored in it went with it.
  // Empty while the lock file is still in place, or when the lock was taken without one.
  std::string Lost() const;

 private:
  FolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  std::filesystem::path file_;
  int fd_;
};

}  // namespace engine

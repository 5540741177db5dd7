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

  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine

#pragma once
// The one way a file of the data folder is opened. The last part of the path is never
// followed when it is a link, nor is a folder inside the data folder on the way to it
// (the data folder itself, and the folders above it, may be links); the open never waits
// on a FIFO or a device, and only a regular file is answered; whatever else stands in a
// file's place (a link, a FIFO, a device, a folder, a socket) is left as it is. Reads
// stop at a cap the caller names, so no file can fill the memory.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/fileresult.h"

namespace engine {

class RegularFile {
 public:
  using Path = std::filesystem::path;

  // Opens with `flags` (O_RDONLY, O_RDWR | O_CREAT, ...), adding O_NOFOLLOW, O_CLOEXEC
  // and, for the open only, O_NONBLOCK. Status: Ok, Missing, or Unreadable (NotRegular()
  // tells something else standing there from no permission or an I/O error).
  static RegularFile Open(const Path& path, int flags, mode_t mode = 0644);
  // What stands at `path` when it is there but is no regular file ("a link", "a FIFO",
  // "a device", "a folder", "a socket"); empty when nothing or a regular file is there.
  // Looks without opening or following it.
  static std::string OddEntry(const Path& path);
  // The reason given for an odd entry, as Open gives it.
  static std::string NotAFileReason(const std::string& entry);
  // Why `path` is not reached when a folder inside the data folder on the way to it is a
  // link (as Open gives it); empty when none is.
  static std::string BehindLink(const Path& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool Ok() const { return fd_ >= 0; }
  FileStatus Status() const { return status_; }
  bool NotRegular() const { return notRegular_; }  // a link, a FIFO, a device, a folder...
  const std::string& Reason() const { return reason_; }  // why it did not open
  int Error() const { return error_; }                   // the open's errno, 0 when none
  int Fd() const { return fd_; }
  uintmax_t Size() const { return size_; }  // when it opened
  int Release();                            // the descriptor is the caller's from here on
  int Close();                              // close()'s result; 0 when none was open

  // The whole file, or TooLarge (its message "N bytes") when it holds more than
  // `maxBytes`; reads at most maxBytes + 1 bytes whatever the file claims.
  FileResult<std::string> ReadAll(uintmax_t maxBytes);
  // The same bounded read on any descriptor.
  static FileResult<std::string> ReadAll(int fd, uintmax_t maxBytes, uintmax_t sizeHint = 0);

 private:
  RegularFile(int fd, FileStatus status, std::string reason, int error, uintmax_t size, bool notRegular = false)
      : fd_(fd), status_(status), reason_(std::move(reason)), error_(error), size_(size), notRegular_(notRegular) {}

  int fd_;
  FileStatus status_;
  std::string reason_;
  int error_;
  uintmax_t size_;
  bool notRegular_;
};

}  // namespace engine

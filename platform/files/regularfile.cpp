/*
 * Opens a path only if a regular file stands there, and reads descriptors up to a cap. Open checks
 * the folders on the way first, then opens, then checks the descriptor it got; a failure comes
 * back as an object without a descriptor that carries status, reason and errno. The object owns
 * its descriptor until Close, Release or a move takes it away.
 */
#include "platform/files/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/cleantext.h"
#include "platform/files/datapaths.h"

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "something";
}

}  // namespace

std::string RegularFile::OddEntry(const Path& path) {
  struct stat st {};
  // A failed lstat gives the same empty answer as a regular file, so empty does not mean that a
  // file exists.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return KindOf(st.st_mode);
}

std::string RegularFile::NotAFileReason(const std::string& entry) { return entry + ", not a regular file"; }

std::string RegularFile::BehindLink(const Path& path) {
  const Path link = DataPaths::LinkInside(path.parent_path());
  return link.empty() ? std::string() : "behind " + EscapeText(link.string()) + ", a link inside the data folder, which is not followed";
}

RegularFile RegularFile::Open(const Path& path, int flags, mode_t mode) {
  // O_NOFOLLOW guards only the last part of the path, so links among the folders before it have to
  // be looked for separately.
  if (std::string behind = BehindLink(path); !behind.empty())
    return RegularFile(-1, FileStatus::Unreadable, std::move(behind), ELOOP, 0, true);
  int fd;
  do fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Kept before OddEntry runs, whose lstat may overwrite errno.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return RegularFile(-1, FileStatus::Missing, std::strerror(err), err, 0);
    // A link answers ELOOP, a folder opened for writing EISDIR, a FIFO nobody reads ENXIO.
    if (std::string odd = OddEntry(path); !odd.empty())
      return RegularFile(-1, FileStatus::Unreadable, NotAFileReason(odd), err, 0, true);
    return RegularFile(-1, FileStatus::Unreadable, std::strerror(err), err, 0);
  }
  struct stat st {};
  // Asks the descriptor, not the path, so the answer holds for what was opened even if the path
  // has been replaced since.
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return RegularFile(-1, FileStatus::Unreadable, std::strerror(err), err, 0);
  }
  // An open that succeeded proves little: a FIFO or a folder opened with O_RDONLY gets this far.
  // No call failed here, so the error is 0.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return RegularFile(-1, FileStatus::Unreadable, NotAFileReason(KindOf(st.st_mode)), 0, 0, true);
  }
  // A regular file never blocks; reads and writes go on as on any file.
  const int fl = ::fcntl(fd, F_GETFL);
  // F_SETFL sets the whole set of status flags, so the current ones are read first and only
  // O_NONBLOCK is cleared.
  if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(fd);
    return RegularFile(-1, FileStatus::Unreadable, std::strerror(err), err, 0);
  }
  return RegularFile(fd, FileStatus::Ok, {}, 0, static_cast<uintmax_t>(st.st_size));
}

// The source is left with -1, so only one object closes the descriptor. Its Ok() is false from
// then on, though Status() keeps its old value.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(other.status_),
      reason_(std::move(other.reason_)),
      error_(other.error_),
      size_(other.size_),
      notRegular_(other.notRegular_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten; the self-move test above keeps
    // an object from closing its own.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    status_ = other.status_;
    reason_ = std::move(other.reason_);
    error_ = other.error_;
    size_ = other.size_;
    notRegular_ = other.notRegular_;
  }
  return *this;
}

RegularFile::~RegularFile() { Close(); }

int RegularFile::Release() { return std::exchange(fd_, -1); }

int RegularFile::Close() {
  // Cleared before closing, so a second Close or the destructor cannot close a number that the
  // system has since given to another file.
  const int fd = std::exchange(fd_, -1);
  return fd >= 0 ? ::close(fd) : 0;
}

FileResult<std::string> RegularFile::ReadAll(uintmax_t maxBytes) {
  if (!Ok()) return FileResult<std::string>::Failure(status_, reason_);
  return ReadAll(fd_, maxBytes, size_);
}

FileResult<std::string> RegularFile::ReadAll(int fd, uintmax_t maxBytes, uintmax_t sizeHint) {
  using Result = FileResult<std::string>;
  // Refuses by the known size before anything is read, which also bounds the reserve below by the
  // cap. A hint of 0 leaves the decision to the loop.
  if (sizeHint > maxBytes) return Result::Failure(FileStatus::TooLarge, std::to_string(sizeHint) + " bytes");
  std::string text;
  text.reserve(static_cast<size_t>(sizeHint));
  char buf[16384];
  // One byte past the cap tells a file that grew (or never ends) from one that fits.
  while (text.size() <= maxBytes) {
    // With a cap of 10, a 12-byte file is asked for 11 bytes, and getting them ends the loop as
    // TooLarge. A 10-byte file yields 10, then a request for 1 more returns 0 and the read
    // succeeds.
    const size_t want = static_cast<size_t>(std::min<uintmax_t>(sizeof buf, maxBytes + 1 - text.size()));
    const ssize_t n = ::read(fd, buf, want);
    // Only the end of the file counts as success; a read shorter than asked for just goes round
    // again.
    if (n == 0) return Result::Success(std::move(text));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Result::Failure(FileStatus::Unreadable, std::strerror(errno));
    }
    text.append(buf, static_cast<size_t>(n));
  }
  return Result::Failure(FileStatus::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
}

}  // namespace engine

#pragma once
// The outcome of a file operation. A missing file and an unreadable one are told
// apart, so a failed read is never taken for an empty file.
#include <string>
#include <utility>

namespace engine {

enum class FileStatus {
  Ok,
  Missing,      // no such file
  Unreadable,   // exists but could not be read (a folder, a link, a FIFO, a device, no
                // permission, an I/O error)
  TooLarge,     // more than its reader's cap
  Refused,      // the name tried to leave its base folder
  WriteFailed,  // the target was left as it was
};

template <class T>
class FileResult {
 public:
  static FileResult Success(T value) { return FileResult(FileStatus::Ok, std::move(value), {}); }
  static FileResult Failure(FileStatus status, std::string message) {
    return FileResult(status, T{}, std::move(message));
  }

  bool Ok() const { return status_ == FileStatus::Ok; }
  explicit operator bool() const { return Ok(); }
  FileStatus Status() const { return status_; }
  const std::string& Message() const { return message_; }
  // Empty unless Ok().
  const T& Value() const { return value_; }
  T ValueOr(T fallback) const { return Ok() ? value_ : std::move(fallback); }

 private:
  FileResult(FileStatus status, T value, std::string message)
      : status_(status), value_(std::move(value)), message_(std::move(message)) {}

  FileStatus status_;
  T value_;
  std::string message_;
};

}  // namespace engine

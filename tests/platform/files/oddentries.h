#pragma once
// What may stand in the place of a data-folder file instead of the file, for tables of
// cases: each case makes its entry at a path, with an outside folder for links to point
// into. A reader that would block on a FIFO for good is released by the watchdog, so
// the test fails instead of hanging.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct OddEntryCase {
  const char* name;
  enum Kind { LinkOutside, DanglingLink, Fifo, DeviceLink, Folder, TooLarge } kind;
};

// Every case; TooLarge only where the reader has a cap.
inline std::vector<OddEntryCase> OddEntryCases(bool withTooLarge) {
  std::vector<OddEntryCase> cases = {
      {"a link to a file outside", OddEntryCase::LinkOutside},
      {"a dangling link", OddEntryCase::DanglingLink},
      {"a FIFO", OddEntryCase::Fifo},
      {"a link to /dev/zero", OddEntryCase::DeviceLink},
      {"a folder", OddEntryCase::Folder},
  };
  if (withTooLarge) cases.push_back({"a file too large", OddEntryCase::TooLarge});
  return cases;
}

// The outside folder a link may point into; nothing may be created or changed there.
class Outside {
 public:
  explicit Outside(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::ofstream(Target(), std::ios::binary) << kText;
  }
  ~Outside() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Target() const { return dir_ / "target"; }
  std::filesystem::path Missing() const { return dir_ / "missing"; }
  // Only the target is there, as it was made.
  bool Untouched() const {
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
    std::ifstream in(Target(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return entries == 1 && text == kText;
  }

 private:
  static constexpr const char* kText = "outside\n";
  std::filesystem::path dir_;
};

// Makes the case's entry at `at`; a file too large is `tooLargeBytes` long (sparse).
inline void MakeOddEntry(const OddEntryCase& c, const std::filesystem::path& at, const Outside& outside,
                         uintmax_t tooLargeBytes = 0) {
  std::filesystem::create_directories(at.parent_path());
  std::filesystem::remove_all(at);
  switch (c.kind) {
    case OddEntryCase::LinkOutside: std::filesystem::create_symlink(outside.Target(), at); break;
    case OddEntryCase::DanglingLink: std::filesystem::create_symlink(outside.Missing(), at); break;
    case OddEntryCase::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
    case OddEntryCase::DeviceLink: std::filesystem::create_symlink("/dev/zero", at); break;
    case OddEntryCase::Folder: std::filesystem::create_directory(at); break;
    case OddEntryCase::TooLarge:
      std::ofstream(at, std::ios::binary) << "0\n";
      std::filesystem::resize_file(at, tooLargeBytes);
      break;
  }
}

// The entry is still what the case made.
inline bool OddEntryLeftAsItIs(const OddEntryCase& c, const std::filesystem::path& at, const Outside& outside,
                               uintmax_t tooLargeBytes = 0) {
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(at, ec);
  switch (c.kind) {
    case OddEntryCase::LinkOutside: return std::filesystem::is_symlink(st) && std::filesystem::read_symlink(at, ec) == outside.Target();
    case OddEntryCase::DanglingLink: return std::filesystem::is_symlink(st) && std::filesystem::read_symlink(at, ec) == outside.Missing();
    case OddEntryCase::Fifo: return std::filesystem::is_fifo(st);
    case OddEntryCase::DeviceLink: return std::filesystem::is_symlink(st) && std::filesystem::read_symlink(at, ec) == "/dev/zero";
    case OddEntryCase::Folder: return std::filesystem::is_directory(st);
    case OddEntryCase::TooLarge: return std::filesystem::is_regular_file(st) && std::filesystem::file_size(at, ec) == tooLargeBytes;
  }
  return false;
}

// Watches a FIFO while a test step runs: if the step has not ended by a generous
// deadline, it opens the FIFO from the other side (and feeds it) until the step ends,
// so a blocked open or read returns and the test can fail on what it got.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::filesystem::path fifo, std::chrono::seconds deadline = std::chrono::seconds(30))
      : fifo_(std::move(fifo)), thread_([this, deadline] { Watch(deadline); }) {}
  ~FifoWatchdog() { Done(); }
  // The step has ended; true if it had to be released.
  bool Done() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    return released_;
  }

 private:
  void Watch(std::chrono::seconds deadline) {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, deadline, [&] { return done_; })) return;
    released_ = true;
    while (!done_) {
      const int fd = ::open(fifo_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        const std::string zeros(4096, '\0');
        [[maybe_unused]] const ssize_t n = ::write(fd, zeros.data(), zeros.size());
        ::close(fd);
      }
      changed_.wait_for(lock, std::chrono::milliseconds(200), [&] { return done_; });
    }
  }

  std::filesystem::path fifo_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool released_ = false;
  std::thread thread_;
};

}  // namespace engine::testing

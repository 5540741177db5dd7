#pragma once
// Sees the opens of one file and counts its closes after writing, as the kernel reports
// them: a FIFO's reader sees an end of file whenever its last writer closes, so an open
// or a writer's close that a test did not expect is the fault itself, however the
// reader's timing falls. The kernel merges an event into the same one just before it,
// so opens in a row count as one; two writers' closes always have an open between.
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace gametest {

class OpenWatch {
 public:
  explicit OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ok_ = fd_ >= 0 && ::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE_WRITE) >= 0;
  }
  ~OpenWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Watching() const { return ok_; }
  // The kernel queues each event before the open or close returns: nothing to wait for.
  bool Opened() {
    Drain();
    return opens_ > 0;
  }
  int WriterCloses() {
    Drain();
    return writerCloses_;
  }

 private:
  void Drain() {
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if (e->mask & IN_OPEN) ++opens_;
        if (e->mask & IN_CLOSE_WRITE) ++writerCloses_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

  int fd_;
  bool ok_ = false;
  int opens_ = 0, writerCloses_ = 0;
};

}  // namespace gametest

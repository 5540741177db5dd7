#include "platform/core/standardoutput.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

namespace engine {
namespace {

std::atomic<bool> readerGone{false};
std::atomic<int> firstError{0};

// Writes its buffer to descriptor 1 with write(2), so a failure's errno is its own and
// not whatever a later call left behind.
class OutputBuffer final : public std::streambuf {
 public:
  OutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  // What is buffered, written out; a failure drops it, as nobody will see it.
  bool Drain() {
    const char* at = pbase();
    bool ok = true;
    while (at < pptr()) {
      const ssize_t n = ::write(STDOUT_FILENO, at, static_cast<size_t>(pptr() - at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        StandardOutput::Failed(n < 0 ? errno : EIO);
        ok = false;
        break;
      }
      at += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return ok;
  }

  char buffer_[8192];
};

}  // namespace

void StandardOutput::Install() {
  // Never destroyed: the last flush of std::cout comes after every static's end.
  static OutputBuffer* const buffer = new OutputBuffer;
  std::cout.flush();
  std::cout.rdbuf(buffer);
  // A terminal sees each piece as it is said, among the log's lines, as stdio would show it.
  if (::isatty(STDOUT_FILENO)) std::cout.setf(std::ios::unitbuf);
}

void StandardOutput::Failed(int err) {
  if (err == EPIPE) {
    readerGone = true;
    return;
  }
  int none = 0;
  if (!firstError.compare_exchange_strong(none, err)) return;
  const std::string told = "standard output cannot be written (" + std::string(std::strerror(err)) +
                           "); what goes there is lost\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, told.data(), told.size());
}

bool StandardOutput::ReaderGone() { return readerGone; }

int StandardOutput::Error() { return firstError; }

int StandardOutput::ExitCode(int code) {
  if (readerGone) return 128 + SIGPIPE;
  return firstError ? kWriteFailedExit : code;
}

}  // namespace engine

#include "platform/core/log.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "platform/core/stopsignal.h"

namespace engine {
namespace {

// The log file, opened once and written line by line. A FIFO's reader sees an end
// only when the run closes it; a file sink that opens twice (to truncate, then to
// append) hands a waiting reader that end between the two and then waits for a reader
// that never comes. Standard output is written the same way, unbuffered, so a reader
// that has gone (`| head -1`) shows at the line after it left.
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  enum class Kind { File, StandardOutput };
  LogFileSink(int fd, Kind kind) : fd_(fd), kind_(kind) {}
  ~LogFileSink() override {
    if (kind_ == Kind::File) ::close(fd_);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (gone_) return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    // A FIFO whose reader left fails the write; it must not end the run (and lose the
    // saves still queued), so the pipe's signal is held back on this thread and taken.
    sigset_t pipe, before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    const char* at = line.data();
    for (size_t left = line.size(); left > 0;) {
      const ssize_t n = ::write(fd_, at, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EPIPE) {
        gone_ = true;
        if (!wasPending) {
          const timespec now{};
          while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
          }
        }
        ReaderGone();
      }
      if (n <= 0) break;  // a full disk loses the line, not the run
      at += n;
      left -= static_cast<size_t>(n);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  void flush_() override {}  // nothing is buffered

 private:
  // A log FIFO's reader may come and go while the game plays on; standard output that
  // nobody reads any more ends the run as a stop signal would, its saves written.
  void ReaderGone() {
    static constexpr char kFile[] = "log: its reader has gone; the rest of the log is not written\n";
    static constexpr char kOutput[] = "log: standard output has closed; the run stops at the end of this frame\n";
    const bool file = kind_ == Kind::File;
    if (!file) StopSignal::Note(SIGPIPE);
    [[maybe_unused]] const ssize_t told =
        ::write(STDERR_FILENO, file ? kFile : kOutput, (file ? sizeof kFile : sizeof kOutput) - 1);
  }

  const int fd_;
  const Kind kind_;
  bool gone_ = false;
};

std::shared_ptr<spdlog::logger> MakeLogger(int fd, LogFileSink::Kind kind) {
  auto out = std::make_shared<spdlog::logger>("game", std::make_shared<LogFileSink>(fd, kind));
  out->set_pattern("%v");
  out->set_level(spdlog::level::trace);
  out->flush_on(spdlog::level::trace);
  return out;
}

struct LogState {
  std::vector<LogCapture*> captures;
  std::shared_ptr<spdlog::logger> out;
  LogLevel min = LogLevel::Debug;
  bool quiet = false;
};

LogState& State() {
  static LogState s;
  return s;
}

spdlog::logger& Out() {
  LogState& s = State();
  if (!s.out) s.out = MakeLogger(STDOUT_FILENO, LogFileSink::Kind::StandardOutput);
  return *s.out;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Debug, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (s.quiet || level < s.min) return;
  switch (level) {
    case LogLevel::Debug: Out().info("{}", text); break;
    case LogLevel::Warning: Out().warn("warning: {}", text); break;
    case LogLevel::Error: Out().error("error: {}", text); break;
  }
}

bool Debug::ConfigureOutput(LogLevel min, const std::string& file, std::string* error) {
  LogState& s = State();
  std::shared_ptr<spdlog::logger> out;
  if (!file.empty()) {
    // Replaced as a shell's redirection would; a FIFO or a device is used as named.
    int fd;
    do fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (error) *error = "cannot open \"" + file + "\" for writing: " + std::strerror(errno);
      return false;
    }
    out = MakeLogger(fd, LogFileSink::Kind::File);
  }
  s.min = min;
  s.out = std::move(out);
  return true;
}

void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPart(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine

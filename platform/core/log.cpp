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
#include <utility>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "platform/core/cleantext.h"
#include "platform/core/standardoutput.h"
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
      // A full disk loses the line, not the run; standard output says so once.
      if (n < 0 && errno != EPIPE && kind_ == Kind::StandardOutput) StandardOutput::Failed(errno);
      if (n <= 0) break;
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
    if (!file) {
      StandardOutput::Failed(EPIPE);
      StopSignal::Note(SIGPIPE);
    }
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

// A log file opened but not yet written: the lines wait here until the run is known
// to play, so a run refused before then leaves the file as it was.
struct Reservation {
  std::string file;
  int fd = -1;  // -1: the file is missing, and made only once it starts
  Debug::FileVet vet;
  std::vector<std::string> lines;
  size_t bytes = 0;
  size_t dropped = 0;

  Reservation() = default;
  Reservation(const Reservation&) = delete;
  Reservation& operator=(const Reservation&) = delete;
  ~Reservation() {
    if (fd >= 0) ::close(fd);
  }
};

// What a run says before it starts is a few lines; a flood of them is not kept.
constexpr size_t kMaxHeldBytes = 1 << 20;

struct LogState {
  std::vector<LogCapture*> captures;
  std::shared_ptr<spdlog::logger> out;
  std::unique_ptr<Reservation> reserved;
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
  const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
  if (Reservation* r = s.reserved.get()) {
    const size_t size = std::strlen(prefix) + text.size();
    if (r->bytes + size > kMaxHeldBytes) {
      ++r->dropped;
      return;
    }
    r->bytes += size;
    r->lines.push_back(prefix + std::string(text));
    return;
  }
  Out().info("{}{}", prefix, text);
}

namespace {

std::string CannotOpen(const std::string& file, int err) {
  return "cannot open \"" + EscapeText(file) + "\" for writing: " + std::strerror(err);
}

int OpenForLog(const std::string& file, int flags) {
  int fd;
  do fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | flags, 0644);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Why the vet refuses the file open on `fd`; "" when it has nothing against it.
std::string Vetted(const Debug::FileVet& vet, int fd) {
  if (!vet) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::string("cannot look at the log file: ") + std::strerror(errno);
  return vet(st);
}

}  // namespace

bool Debug::ReserveOutput(LogLevel min, const std::string& file, std::string* error, FileVet vet) {
  auto r = std::make_unique<Reservation>();
  r->file = file;
  r->vet = std::move(vet);
  // A shell's redirection follows a link and uses a FIFO or a device as named; only the
  // emptying waits for StartOutput.
  r->fd = OpenForLog(file, 0);
  if (r->fd < 0 && errno != ENOENT) {
    if (error) *error = CannotOpen(file, errno);
    return false;
  }
  if (r->fd >= 0) {
    if (std::string why = Vetted(r->vet, r->fd); !why.empty()) {
      if (error) *error = std::move(why);
      return false;
    }
  }
  LogState& s = State();
  s.min = min;
  s.reserved = std::move(r);
  return true;
}

bool Debug::StartOutput(std::string* error) {
  LogState& s = State();
  std::unique_ptr<Reservation> r = std::move(s.reserved);
  if (!r) return true;
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (r->fd < 0) {
    // Made here and only here, so a refusal of what was made removes the run's own file.
    bool made = true;
    r->fd = OpenForLog(r->file, O_CREAT | O_EXCL);
    if (r->fd < 0 && errno == EEXIST) {
      made = false;  // it came meanwhile, or is a link to a file not there yet
      r->fd = OpenForLog(r->file, O_CREAT);
    }
    if (r->fd < 0) return fail(CannotOpen(r->file, errno));
    if (std::string why = Vetted(r->vet, r->fd); !why.empty()) {
      if (made) ::unlink(r->file.c_str());
      return fail(std::move(why));
    }
  }
  struct stat st {};
  if (::fstat(r->fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(r->fd, 0) != 0)
    return fail("cannot empty \"" + EscapeText(r->file) + "\": " + std::strerror(errno));
  s.out = MakeLogger(std::exchange(r->fd, -1), LogFileSink::Kind::File);
  for (const std::string& line : r->lines) s.out->info("{}", line);
  if (r->dropped > 0 && s.min <= LogLevel::Warning)
    s.out->warn("warning: log: {} lines said before the log opened were too many to keep, and are not in it", r->dropped);
  return true;
}

bool Debug::ConfigureOutput(LogLevel min, const std::string& file, std::string* error) {
  LogState& s = State();
  if (file.empty()) {
    s.reserved.reset();
    s.min = min;
    s.out = nullptr;
    return true;
  }
  // A failure leaves the output as it was, whatever was reserved before.
  std::unique_ptr<Reservation> before = std::move(s.reserved);
  const LogLevel minBefore = s.min;
  if (ReserveOutput(min, file, error) && StartOutput(error)) return true;
  s.reserved = std::move(before);
  s.min = minBefore;
  return false;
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

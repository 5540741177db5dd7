#include "platform/core/stopsignal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

namespace engine {
namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free atomics");
// A pipe the handler writes to, so a sleeper's poll wakes; it is never drained, so every
// later wait returns at once too.
int wakeRead = -1, wakeWrite = -1;

void Wake() {
  if (wakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);
}

extern "C" void OnStopSignal(int signal) {
  const int saved = errno;
  int none = 0;
  if (!received.compare_exchange_strong(none, signal)) {
    // Asked again while the stop is under way: the signal's default, once this returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  } else {
    Wake();
  }
  errno = saved;
}

}  // namespace

void StopSignal::Install() {
  if (wakeWrite < 0) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      wakeRead = fds[0];
      wakeWrite = fds[1];
    }
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Other threads' reads and writes go on as if nothing happened.
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    // One that whoever started the process chose to ignore (a shell's background job
    // ignores SIGINT, nohup SIGHUP) stays ignored.
    struct sigaction before {};
    if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(number, &action, nullptr);
  }
}

void StopSignal::Note(int signal) {
  int none = 0;
  if (received.compare_exchange_strong(none, signal)) Wake();
}

int StopSignal::Received() { return received.load(); }

int StopSignal::ExitCode() {
  const int signal = received.load();
  return signal == 0 ? 0 : 128 + signal;
}

void StopSignal::SleepUntil(Clock::time_point until) {
  if (wakeRead < 0) {
    std::this_thread::sleep_until(until);
    return;
  }
  while (received.load() == 0) {
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd p{wakeRead, POLLIN, 0};
    ::ppoll(&p, 1, &wait, nullptr);
  }
}

}  // namespace engine

#pragma once
// A stop asked for from outside: SIGINT, SIGTERM or SIGHUP (a closed terminal). The handler only notes the signal
// and wakes whoever waits through SleepUntil, so a run ends at the end of the frame it
// is in, with its saves flushed and its summary printed. A second such signal, while
// that stop is under way, ends the process at once.
#include <chrono>

namespace engine {

class StopSignal {
 public:
  using Clock = std::chrono::steady_clock;

  // Catches SIGINT, SIGTERM and SIGHUP from here on, each unless the process was
  // started with it ignored.
  static void Install();
  // Stops the run as if `signal` had arrived (unless one already did): the runner's
  // output has closed (SIGPIPE), and nobody reads the rest of it.
  static void Note(int signal);
  // 0 until one of them arrived, then its number.
  static int Received();
  // What a shell reports for a process that signal ended: 128 and its number; 0 before.
  static int ExitCode();
  // Until `until`, or sooner once a stop signal has arrived.
  static void SleepUntil(Clock::time_point until);
};

}  // namespace engine

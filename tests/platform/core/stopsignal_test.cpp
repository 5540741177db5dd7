// The stop handler, each case in a child process of its own (the handler is the
// process's, and a caught signal would stop this test program's own runs): SIGINT,
// SIGTERM and SIGHUP each note the stop with a shell's exit code for it, a second one
// during the stop ends the process at once, and one the process was started with
// ignored stays ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iterator>

#include "platform/core/stopsignal.h"

namespace coretest {
namespace {

using engine::StopSignal;

struct Signal {
  const char* name;
  int number;
  int exitCode;
};
constexpr Signal kSignals[] = {{"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};

// The three signals at their default for as long as it lives, whatever this program was
// started with (a shell's background job ignores SIGINT, nohup SIGHUP); what was there
// before comes back after. A death test's child, run afresh, sets them again.
class DefaultStart {
 public:
  DefaultStart() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction to {};
      to.sa_handler = SIG_DFL;
      sigemptyset(&to.sa_mask);
      ::sigaction(kSignals[i].number, &to, &before_[i]);
    }
  }
  ~DefaultStart() {
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i].number, &before_[i], nullptr);
  }
  DefaultStart(const DefaultStart&) = delete;
  DefaultStart& operator=(const DefaultStart&) = delete;

 private:
  struct sigaction before_[std::size(kSignals)] {};
};

class StopSignalTest : public ::testing::Test {
 protected:
  // A child started afresh runs only the case, whatever threads this program has.
  StopSignalTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StopSignalTest, EachStopSignalIsNotedWithItsExitCodeAndASecondEndsTheProcess) {
  const DefaultStart start;
  for (const Signal& s : kSignals) {
    SCOPED_TRACE(s.name);
    // Noted, not dying of it: the process goes on to exit with the code it reports.
    EXPECT_EXIT(
        {
          StopSignal::Install();
          const bool before = StopSignal::Received() == 0 && StopSignal::ExitCode() == 0;
          std::raise(s.number);
          std::exit(before && StopSignal::Received() == s.number ? StopSignal::ExitCode() : 1);
        },
        ::testing::ExitedWithCode(s.exitCode), "");
    EXPECT_EXIT(
        {
          StopSignal::Install();
          std::raise(s.number);
          std::raise(s.number);
          std::exit(0);
        },
        ::testing::KilledBySignal(s.number), "");
  }
}

TEST_F(StopSignalTest, ASignalIgnoredAtTheStartStaysIgnoredAndTheOthersStillStop) {
  const DefaultStart start;
  for (const Signal& s : kSignals) {
    SCOPED_TRACE(s.name);
    EXPECT_EXIT(
        {
          std::signal(s.number, SIG_IGN);
          StopSignal::Install();
          struct sigaction now {};
          ::sigaction(s.number, nullptr, &now);
          std::raise(s.number);
          if (now.sa_handler != SIG_IGN || StopSignal::Received() != 0) std::exit(1);
          // Another of the three still ends the run.
          const int other = s.number == SIGTERM ? SIGINT : SIGTERM;
          std::raise(other);
          std::exit(StopSignal::Received() == other ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace coretest

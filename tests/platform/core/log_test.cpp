// The one logger: tests capture the game's lines word for word, with their level.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/standardoutput.h"
#include "platform/core/stopsignal.h"
#include "tests/gamesupport/openwatch.h"

namespace coretest {
namespace {

using namespace engine;

class LogTest : public ::testing::Test {
 protected:
  LogTest() { Debug::SetQuiet(true); }
};

TEST_F(LogTest, ACaptureRecordsExactTextsAndLevelsInOrder) {
  LogCapture log;
  Debug::Log("Upgradeup 3");
  Debug::LogWarning("  padded  ");
  Debug::LogError("no ammo: 0/30");
  Debug::Write(LogLevel::Warning, "");
  ASSERT_EQ(log.Lines().size(), 4u);
  const std::pair<LogLevel, std::string> expected[] = {
      {LogLevel::Debug, "Upgradeup 3"}, {LogLevel::Warning, "  padded  "}, {LogLevel::Error, "no ammo: 0/30"},
      {LogLevel::Warning, ""}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].first) << i;
    EXPECT_EQ(log.Lines()[i].text, expected[i].second) << i;
  }
}

TEST_F(LogTest, ContainsMatchesWholeLinesAndContainsPartMatchesFragments) {
  LogCapture log;
  Debug::Log("score 10");
  Debug::Log("score 10");
  EXPECT_TRUE(log.Contains("score 10"));
  EXPECT_FALSE(log.Contains("score"));
  EXPECT_FALSE(log.Contains("score 10 "));
  EXPECT_TRUE(log.ContainsPart("core 1"));
  EXPECT_FALSE(log.ContainsPart("score 11"));
  EXPECT_EQ(log.Count("score 10"), 2);
  EXPECT_EQ(log.Count("score"), 0);
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("score 10"));
}

TEST_F(LogTest, NestedCapturesEachSeeEveryLineWhileTheyLive) {
  LogCapture outer;
  Debug::Log("one");
  {
    LogCapture inner;
    Debug::Log("two");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Debug::Log("three");
  ASSERT_EQ(outer.Lines().size(), 3u);
  EXPECT_EQ(outer.Lines()[2].text, "three");
}

TEST_F(LogTest, QuietOutputStillReachesCaptures) {
  Debug::SetQuiet(true);
  Debug::ConfigureOutput(LogLevel::Error);
  LogCapture log;
  Debug::Log("hidden from the console, seen by the test");
  EXPECT_TRUE(log.Contains("hidden from the console, seen by the test"));
  Debug::ConfigureOutput(LogLevel::Debug);
}

// A folder of the test's own, removed when it goes.
class LogFolder {
 public:
  LogFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "iq-log-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~LogFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Reads what writers send through a FIFO until the last one closes it, as `cat` does:
// it leaves at the first end of file. `fd` is opened before the log's own open, so that
// one does not wait; the read gives up at `deadline`.
std::string ReadUntilTheEnd(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string text;
  char buf[256];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    // Until a writer has come, a FIFO's reader is not told of an end.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return text + "<deadline>";
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return text;
    if (n < 0 && errno != EAGAIN && errno != EINTR) return text + "<read failed>";
    if (n > 0) text.append(buf, static_cast<size_t>(n));
  }
}

TEST_F(LogTest, ALogFileIsReplacedAndGetsEveryLine) {
  LogFolder folder;
  const std::string file = folder.Path("run.log");
  std::ofstream(file) << "an older run's line\n";
  Debug::SetQuiet(false);
  ASSERT_TRUE(Debug::ConfigureOutput(LogLevel::Debug, file));
  Debug::Log("one");
  Debug::LogWarning("two");
  Debug::ConfigureOutput(LogLevel::Debug);
  Debug::SetQuiet(true);
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(), "one\nwarning: two\n");
}

std::string TextOf(const std::string& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// A run refused before it plays must change no file: a reserved log is neither emptied
// nor made until it starts, and then gets the lines said meanwhile, first.
TEST_F(LogTest, AReservedLogFileIsLeftAsItIsUntilItStarts) {
  LogFolder folder;
  const std::string file = folder.Path("run.log");
  std::ofstream(file) << "an older run's line\n";
  Debug::SetQuiet(false);
  ASSERT_TRUE(Debug::ReserveOutput(LogLevel::Debug, file, nullptr));
  Debug::Log("held");
  EXPECT_EQ(TextOf(file), "an older run's line\n");
  ASSERT_TRUE(Debug::StartOutput());
  Debug::LogWarning("after");
  EXPECT_EQ(TextOf(file), "held\nwarning: after\n");

  const std::string missing = folder.Path("new.log");
  ASSERT_TRUE(Debug::ReserveOutput(LogLevel::Debug, missing, nullptr));
  Debug::Log("never written");
  EXPECT_FALSE(std::filesystem::exists(missing));
  Debug::ConfigureOutput(LogLevel::Debug);  // as a refused run ends
  Debug::SetQuiet(true);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(TextOf(file), "held\nwarning: after\n");
}

// The vet judges the file the open reached: one that is there is refused before the
// reservation, and one the start made is removed again.
TEST_F(LogTest, AVetRefusesTheFileOpenedAndRemovesOneItMade) {
  LogFolder folder;
  const std::string file = folder.Path("stored");
  std::ofstream(file) << "kept\n";
  struct stat kept {};
  ASSERT_EQ(::stat(file.c_str(), &kept), 0);
  const std::string link = folder.Path("link");
  ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
  auto notStored = [&kept](const struct stat& st) {
    return st.st_dev == kept.st_dev && st.st_ino == kept.st_ino ? "a stored file" : "";
  };
  std::string error;
  EXPECT_FALSE(Debug::ReserveOutput(LogLevel::Debug, link, &error, notStored));
  EXPECT_EQ(error, "a stored file");
  EXPECT_EQ(TextOf(file), "kept\n");

  const std::string made = folder.Path("made.log");
  ASSERT_TRUE(Debug::ReserveOutput(LogLevel::Debug, made, nullptr, [](const struct stat&) { return "refused"; }));
  EXPECT_FALSE(Debug::StartOutput(&error));
  EXPECT_EQ(error, "refused");
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_TRUE(Debug::StartOutput());  // nothing is reserved any more
}

TEST_F(LogTest, AFifoWithAWaitingReaderIsOpenedOnceAndTheReaderGetsTheWholeLog) {
  using namespace std::chrono_literals;
  LogFolder folder;
  const std::string fifo = folder.Path("log.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader gone early must fail the case, not end this program.
  const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
  Debug::SetQuiet(false);
  // The reader's leaving races a reopen; the opens counted show one whatever the race.
  for (int round = 0; round < 20 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    gametest::OpenWatch watch(fifo);
    ASSERT_TRUE(watch.Watching());
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto got = std::async(std::launch::async, [reader] {
      std::string text = ReadUntilTheEnd(reader, std::chrono::steady_clock::now() + 20s);
      ::close(reader);
      return text;
    });
    const std::string line = "round " + std::to_string(round);
    auto logged = std::async(std::launch::async, [&] {
      const bool opened = Debug::ConfigureOutput(LogLevel::Debug, fifo);
      Debug::Log(line);
      Debug::ConfigureOutput(LogLevel::Debug);  // closes the FIFO
      return opened;
    });
    const bool ended = got.wait_for(20s) == std::future_status::ready;
    EXPECT_TRUE(ended);
    EXPECT_EQ(ended ? got.get() : "", line + "\n");
    if (logged.wait_for(5s) != std::future_status::ready) {
      ADD_FAILURE() << "the log waits to open the FIFO again after its reader left";
      // A reader of our own lets that open through, so the round can end.
      const int rescue = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      EXPECT_EQ(logged.wait_for(20s), std::future_status::ready);
      ::close(rescue);
    }
    EXPECT_TRUE(logged.get());
    // The log's last close alone ended the reading.
    EXPECT_EQ(watch.WriterCloses(), 1);
  }
  Debug::SetQuiet(true);
  std::signal(SIGPIPE, oldPipe);
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

// A reader that leaves a log FIFO mid-run must not end the run by the pipe's signal (its
// queued saves would be lost): the log stops writing, says so once on the error stream,
// and the run goes on. The signal's default would end this program, so a child of its
// own writes, its error stream in a file.
TEST(LogFifo, AReaderThatLeavesMidRunLeavesTheRunGoing) {
  LogFolder folder;
  const std::string fifo = folder.Path("log.fifo");
  const std::string errors = folder.Path("stderr");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    Debug::SetQuiet(false);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(3);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0 || !Debug::ConfigureOutput(LogLevel::Debug, fifo)) ::_exit(2);
    Debug::Log("read");
    ::close(reader);
    Debug::Log("nobody reads this");
    Debug::Log("nor this");
    Debug::LogWarning("nor this warning");
    Debug::LogError("nor this error");
    ::_exit(0);
  }
  // A child stuck in a write or an open is ended, so the test fails instead of hanging.
  using namespace std::chrono_literals;
  int status = 0;
  pid_t done = 0;
  for (const auto until = std::chrono::steady_clock::now() + 20s;
       (done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(10ms);
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the child that writes the log did not end within 20 s";
  }
  ASSERT_EQ(done, child);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream told(errors);
  std::string said, line;
  int notices = 0;
  while (std::getline(told, line)) {
    said += line + "\n";
    notices += line == "log: its reader has gone; the rest of the log is not written" ? 1 : 0;
  }
  EXPECT_EQ(notices, 1) << said;
}

// Standard output whose reader has gone stops the run as SIGPIPE would, once its
// frame ends, and the run lives to write its saves; the log goes on dropping its lines.
TEST(LogStandardOutput, AReaderThatLeavesStopsTheRunAsASignalWould) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        int fds[2];
        if (::pipe(fds) != 0 || ::dup2(fds[1], STDOUT_FILENO) < 0) std::_Exit(2);
        ::close(fds[0]);
        Debug::SetQuiet(false);
        Debug::ConfigureOutput(LogLevel::Debug);
        const bool before = StopSignal::Received() == 0;
        Debug::Log("nobody reads this");
        Debug::Log("nor this");
        std::_Exit(before && StopSignal::Received() == SIGPIPE ? StopSignal::ExitCode() : 1);
      },
      ::testing::ExitedWithCode(128 + SIGPIPE), "standard output has closed; the run stops at the end of this frame");
}

// Standard output that fails otherwise (a full disk) is no reader that left: the run is
// not stopped, and the reason is said once on the error stream.
TEST(LogStandardOutput, AFullOutputIsSaidOnceAndStopsNothing) {
  EXPECT_EXIT(
      {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) std::_Exit(2);
        Debug::SetQuiet(false);
        Debug::ConfigureOutput(LogLevel::Debug);
        Debug::Log("lost");
        Debug::Log("lost too");
        const bool said = StandardOutput::Error() == ENOSPC && !StandardOutput::ReaderGone();
        std::_Exit(said && StopSignal::Received() == 0 ? StandardOutput::ExitCode(0) : 1);
      },
      ::testing::ExitedWithCode(StandardOutput::kWriteFailedExit),
      "^standard output cannot be written \\(No space left on device\\); what goes there is lost\n$");
}

}  // namespace
}  // namespace coretest

#include "platform/files/filewriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "writergate.h"
#include "writertest.h"

namespace engine {
namespace {

// Read past the file layer: the writer's own thread may not wait for itself.
std::string Raw(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return "<none>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int CountPart(const LogCapture& log, std::string_view part) {
  int n = 0;
  for (const LogLine& line : log.Lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

// Holds the writer in its first write until Release; every write's start sees the
// files as they are then.
class FileWriterTest : public testing::WriterTest {
 protected:
  void HoldFirstWrite() {
    gate_.emplace([this] { seen_.push_back(Raw(A()) + "|" + Raw(B())); });
  }
  void Release() {
    if (gate_) gate_->Release();
  }
  std::vector<std::string> seen_;  // written by the writer's thread until it is stopped
  std::optional<testing::WriterGate> gate_;  // after seen_: it stops the writer first
};

TEST_F(FileWriterTest, SavesLandInTheirOrderAndOneQueuedBehindItsOwnFileIsReplaced) {
  HoldFirstWrite();
  FileWriter::Start();
  FileWriter::Write(A(), "a1");
  FileWriter::Write(B(), "b1");
  FileWriter::Write(A(), "a2");
  FileWriter::Write(A(), "a3");  // a2 has not begun: a3 takes its place
  EXPECT_TRUE(FileWriter::Queued(A()));
  Release();
  FileWriter::Stop();
  const std::vector<std::string> expected = {"<none>|<none>", "a1|<none>", "a1|b1"};
  EXPECT_EQ(seen_, expected);
  EXPECT_EQ(Raw(A()), "a3");
  EXPECT_EQ(Raw(B()), "b1");
  EXPECT_FALSE(FileWriter::Queued(A()));
  EXPECT_TRUE(FileWriter::AllSaved());
}

TEST_F(FileWriterTest, AReadWaitsForTheSaveOfItsFile) {
  std::ofstream(A()) << "old";
  HoldFirstWrite();
  FileWriter::Start();
  FileWriter::Write(A(), "new");
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Release();
  });
  const auto read = Files::ReadAllText(A());
  releaser.join();
  EXPECT_EQ(read.Value(), "new");
}

TEST_F(FileWriterTest, TheRunHasSavedOnlyWhenTheLastWriteOfEachFileReachedTheDisk) {
  enum Op { WriteOk, WriteFails, Refuse };
  const struct {
    const char* name;
    std::vector<std::pair<int, Op>> ops;  // file (0: a, 1: b) and what is done to it
    bool saved;
  } cases[] = {
      {"nothing stored", {}, true},
      {"two files written", {{0, WriteOk}, {1, WriteOk}}, true},
      {"a failed write", {{0, WriteOk}, {1, WriteFails}}, false},
      {"a failure mended by a later write", {{0, WriteFails}, {0, WriteOk}}, true},
      {"a good write spoilt by a later failure", {{0, WriteOk}, {0, WriteFails}}, false},
      {"a refused file", {{0, WriteOk}, {1, Refuse}}, false},
      {"a refusal then a write", {{1, Refuse}, {1, WriteOk}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileWriter::ForgetLedger();
    FileWriter::Start();
    for (const auto& [file, op] : c.ops) {
      const auto path = file == 0 ? A() : B();
      if (op == Refuse) {
        FileWriter::Refuse(path);
        continue;
      }
      FileWriter::Flush();  // a fault belongs to one write
      Files::SetWriteFault([fail = op == WriteFails](Files::WriteStep s) { return fail && s == Files::WriteStep::Sync; });
      FileWriter::Write(path, "x");
      FileWriter::Flush();
      Files::SetWriteFault({});
    }
    EXPECT_EQ(FileWriter::AllSaved(), c.saved);
    FileWriter::Stop();
  }
}

TEST_F(FileWriterTest, AFailureOnTheThreadIsLoggedByTheNextCaller) {
  FileWriter::Start();
  FailRenames();
  FileWriter::Write(A(), "x");
  FileWriter::Flush();
  EXPECT_TRUE(log_.ContainsPart(RenameFailed(A())));
  EXPECT_EQ(FileWriter::Unsaved(), std::vector<std::filesystem::path>{A()});
}

// However long ago the failure was, in lockstep only a flush logs it, so the line's
// place in a run's log never depends on the thread's pace.
TEST_F(FileWriterTest, InLockstepAFailureWaitsForAFlushWhateverTheThreadsPace) {
  for (const bool lockstep : {false, true}) {
    SCOPED_TRACE(lockstep ? "lockstep" : "paced");
    FailAWriteOfA(lockstep);
    ASSERT_TRUE(Taken(A()));
    FileWriter::Write(B(), "y");
    EXPECT_EQ(log_.ContainsPart("could not write " + A().string()), !lockstep);
    FileWriter::Flush();
    EXPECT_TRUE(log_.ContainsPart(RenameFailed(A())));
    FileWriter::Stop();
    Files::SetWriteFault({});
  }
}

TEST_F(FileWriterTest, AFullDiskLogsAFewFailuresAndCountsTheRest) {
  FileWriter::Start();
  FailRenames();
  for (int i = 0; i < 100; ++i) {
    FileWriter::Write(dir_.Path() / ("f" + std::to_string(i)), "x");
    FileWriter::Flush();
  }
  EXPECT_EQ(CountPart(log_, "could not write "), 100);
  log_.Clear();
  FileWriter::SetLockstep(true);
  for (int i = 0; i < 100; ++i) {
    const std::filesystem::path g = dir_.Path() / ("g" + std::to_string(i));
    FileWriter::Write(g, "x");
    ASSERT_TRUE(Taken(g)) << i;
  }
  FileWriter::Flush();
  EXPECT_EQ(CountPart(log_, "could not write "), 64);
  EXPECT_TRUE(log_.ContainsPart("36 more writes failed"));
}

TEST_F(FileWriterTest, StopWaitsForEverySaveStillQueued) {
  HoldFirstWrite();
  FileWriter::Start();
  FileWriter::Write(A(), "a");
  FileWriter::Write(B(), "b");
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Release();
  });
  FileWriter::Stop();
  releaser.join();
  EXPECT_EQ(Raw(A()) + Raw(B()), "ab");
}

}  // namespace
}  // namespace engine

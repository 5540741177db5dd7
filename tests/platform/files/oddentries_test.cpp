// A data folder's files are regular files or nothing: whatever else stands in a file's
// place (a link, a FIFO, a device, a folder) is never followed, never waited on, never
// replaced, and no read goes past its cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"
#include "platform/files/filewriter.h"
#include "platform/files/folderlock.h"
#include "platform/files/regularfile.h"
#include "tempfolder.h"
#include "tests/platform/files/oddentries.h"

namespace engine {
namespace {

using testing::FifoWatchdog;
using testing::OddEntryCase;
using testing::Outside;
using testing::TempFolder;

constexpr uintmax_t kCap = 4096;

class OddEntriesTest : public ::testing::Test {
 protected:
  OddEntriesTest() : outside_(dir_.Path().string() + "-outside") {
    Debug::SetQuiet(true);
    FileWriter::ForgetLedger();
  }
  ~OddEntriesTest() override {
    DataPaths::SetDataDir({});
    Files::SetWriteFault({});
    FileWriter::ForgetLedger();
  }
  std::filesystem::path Folder() const { return dir_.Path() / "data"; }
  std::filesystem::path At() const { return Folder() / "save.txt"; }
  int Entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Folder())) ++n;
    return n;
  }

  TempFolder dir_;
  Outside outside_;
  LogCapture log_;
};

TEST_F(OddEntriesTest, AReadGivesNothingButARegularFileAndNeverPastItsCap) {
  for (const auto& c : testing::OddEntryCases(true)) {
    SCOPED_TRACE(c.name);
    testing::MakeOddEntry(c, At(), outside_, kCap + 1);
    FifoWatchdog watchdog(At());
    const auto text = Files::ReadAllText(At(), kCap);
    EXPECT_FALSE(watchdog.Done()) << "the read waited on the FIFO";
    EXPECT_EQ(text.Status(), c.kind == OddEntryCase::TooLarge ? FileStatus::TooLarge : FileStatus::Unreadable)
        << text.Message();
    EXPECT_TRUE(text.Value().empty());
    if (c.kind != OddEntryCase::TooLarge) {
      EXPECT_NE(text.Message().find(", not a regular file"), std::string::npos) << text.Message();
    }
    EXPECT_TRUE(testing::OddEntryLeftAsItIs(c, At(), outside_, kCap + 1));
    EXPECT_TRUE(outside_.Untouched());
  }
}

TEST_F(OddEntriesTest, AWriteLeavesWhateverStandsInTheFilesPlaceAsItIs) {
  for (const auto& c : testing::OddEntryCases(false)) {
    SCOPED_TRACE(c.name);
    testing::MakeOddEntry(c, At(), outside_);
    log_.Clear();
    EXPECT_EQ(Files::WriteAllText(At(), "new"), FileStatus::WriteFailed);
    EXPECT_TRUE(log_.ContainsPart("could not write " + At().string() + ": "));
    EXPECT_TRUE(log_.ContainsPart(" stands there, not a regular file; it is left as it is"));
    EXPECT_TRUE(testing::OddEntryLeftAsItIs(c, At(), outside_));
    EXPECT_EQ(Entries(), 1) << "a temporary was left";
    EXPECT_TRUE(outside_.Untouched());
    // The writer's ledger counts it as not saved.
    FileWriter::Write(At(), "new");
    EXPECT_EQ(FileWriter::Unsaved(), std::vector<std::filesystem::path>{At()});
    FileWriter::ForgetLedger();
  }
}

TEST_F(OddEntriesTest, AFolderThatIsItselfALinkIsReadAndWrittenAsAnyOther) {
  std::filesystem::create_directories(Folder());
  const auto linked = dir_.Path() / "linked";
  std::filesystem::create_directory_symlink(Folder(), linked);
  ASSERT_EQ(Files::WriteAllText(linked / "save.txt", "kept\n"), FileStatus::Ok);
  EXPECT_EQ(Files::ReadAllText(linked / "save.txt").Value(), "kept\n");
  EXPECT_EQ(Files::ReadAllText(At()).Value(), "kept\n");
}

// Only the data folder itself may be a link: a folder inside it that is one would lead
// its files outside, so nothing is read, written, made or removed through it.
TEST_F(OddEntriesTest, AFolderInsideTheDataFolderThatIsALinkIsNeverFollowed) {
  const std::filesystem::path outsideFolder = outside_.Target().parent_path();
  const struct Case {
    const char* name;
    const char* link;  // below the data folder, made a link to the outside folder
    const char* real;  // the real folders above it
  } places[] = {
      {"a folder of the data folder", "sub", ""},
      {"a folder deeper down", "QVX/Config", "QVX"},
  };
  const struct Step {
    const char* name;
    std::function<bool(const std::filesystem::path& linked)> refused;  // gets the link's path
  } steps[] = {
      {"a read", [](const auto& l) { return Files::ReadAllText(l / "target").Status() == FileStatus::Unreadable; }},
      {"a write", [](const auto& l) { return Files::WriteAllText(l / "target", "new") == FileStatus::WriteFailed; }},
      {"a new file", [](const auto& l) { return Files::WriteAllText(l / "fresh", "new") == FileStatus::WriteFailed; }},
      {"a write below", [](const auto& l) { return Files::WriteAllText(l / "x" / "y", "new") == FileStatus::WriteFailed; }},
      {"a folder made", [](const auto& l) { return !Files::CreateDirectory(l / "made"); }},
      {"the link as a folder", [](const auto& l) { return !Files::CreateDirectory(l); }},
      {"a removal", [](const auto& l) { return !Files::Delete(l / "target"); }},
  };
  DataPaths::SetDataDir(Folder());
  for (const Case& c : places) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder() / c.real);
    const std::filesystem::path linked = Folder() / c.link;
    std::filesystem::create_directory_symlink(outsideFolder, linked);
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(c.name) + ", " + step.name);
      log_.Clear();
      EXPECT_TRUE(step.refused(linked));
      EXPECT_TRUE(log_.ContainsPart(linked.string() + ", a link inside the data folder, which is not followed") ||
                  log_.ContainsPart(linked.string() + " is a link inside the data folder, which is not followed"));
      EXPECT_TRUE(outside_.Untouched());
      EXPECT_TRUE(std::filesystem::is_symlink(linked));
    }
  }
  // The data folder itself may be a link, and its own folders are made and used through it.
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  const auto alias = dir_.Path() / "alias";
  std::filesystem::create_directory_symlink(Folder(), alias);
  DataPaths::SetDataDir(alias);
  ASSERT_TRUE(Files::CreateDirectory(alias / "QVX" / "Config"));
  ASSERT_EQ(Files::WriteAllText(alias / "QVX" / "Config" / "save.txt", "kept\n"), FileStatus::Ok);
  EXPECT_EQ(Files::ReadAllText(Folder() / "QVX" / "Config" / "save.txt").Value(), "kept\n");
  DataPaths::SetDataDir({});
}

TEST_F(OddEntriesTest, AFolderSyncThatFailsCountsTheFileAsNotSaved) {
  std::filesystem::create_directories(Folder());
  Files::SetWriteFault([](Files::WriteStep s) { return s == Files::WriteStep::SyncFolder; });
  EXPECT_EQ(Files::WriteAllText(At(), "x"), FileStatus::WriteFailed);
  EXPECT_TRUE(log_.ContainsPart("could not write " + At().string() + ": sync of its folder failed"));
  FileWriter::Write(At(), "x");
  EXPECT_EQ(FileWriter::Unsaved(), std::vector<std::filesystem::path>{At()});
  Files::SetWriteFault({});
  FileWriter::Write(At(), "y");
  EXPECT_TRUE(FileWriter::AllSaved());
}

TEST_F(OddEntriesTest, ALockFileThatCannotBeOpenedRefusesTheRunWithTheReason) {
  const auto lock = Folder() / "ironquake.lock";
  for (const auto& c : testing::OddEntryCases(false)) {
    SCOPED_TRACE(c.name);
    testing::MakeOddEntry(c, lock, outside_);
    std::string why;
    EXPECT_FALSE(FolderLock::Take(Folder(), why));
    EXPECT_NE(why.find("could not lock the data folder " + Folder().string() + ": " + lock.string() + " is a"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("remove it or give this run another --data-dir"), std::string::npos) << why;
    EXPECT_TRUE(testing::OddEntryLeftAsItIs(c, lock, outside_));
    EXPECT_TRUE(outside_.Untouched());
  }
  // A folder that is itself a link locks as any other.
  std::filesystem::remove_all(lock);
  const auto linked = dir_.Path() / "linked";
  std::filesystem::create_directory_symlink(Folder(), linked);
  std::string why;
  auto taken = FolderLock::Take(linked, why);
  ASSERT_TRUE(taken) << why;
  EXPECT_FALSE(FolderLock::Take(Folder(), why));
}

// A file named on the command line is the user's to choose: a link, a FIFO or a device
// is read as asked, yet a stream without end stops at the cap.
TEST_F(OddEntriesTest, AFileTheUserNamedIsFollowedAndReadUpToItsCap) {
  std::filesystem::create_directories(Folder());
  std::filesystem::create_symlink(outside_.Target(), At());
  EXPECT_EQ(Files::ReadNamedFile(At(), kCap).Value(), "outside\n");
  EXPECT_EQ(Files::ReadNamedFile("/dev/zero", kCap).Status(), FileStatus::TooLarge);
  const auto fifo = Folder() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::thread writer([&] { std::ofstream(fifo) << "0 click Play\n"; });
  EXPECT_EQ(Files::ReadNamedFile(fifo, kCap).Value(), "0 click Play\n");
  writer.join();
  EXPECT_EQ(Files::ReadNamedFile(Folder() / "missing", kCap).Status(), FileStatus::Missing);
}

}  // namespace
}  // namespace engine

// The --log check looks at what it names and never opens it: an open of a FIFO would
// hand its waiting reader an end of file before the log's own open, and an open that
// creates a missing file leaves something behind a refused run.
#include "app/optionchecks.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/gamesupport/openwatch.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

class LogFileCheck : public ::testing::Test {
 protected:
  LogFileCheck() {
    std::string pattern = (fs::temp_directory_path() / "iq-logcheck-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~LogFileCheck() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string Check(std::string path) { return app::checks::LogFile()(path); }

  fs::path folder_;
};

TEST_F(LogFileCheck, AFifoWithAWaitingReaderIsLookedAtNotOpened) {
  const std::string fifo = (folder_ / "log.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  gametest::OpenWatch watch(fifo);
  ASSERT_TRUE(watch.Watching());
  EXPECT_EQ(Check(fifo), "");
  EXPECT_FALSE(watch.Opened());
  ::close(reader);
}

TEST_F(LogFileCheck, WhatItNamesIsLeftAsItWasWhetherTakenOrRefused) {
  std::ofstream(folder_ / "old.log") << "kept";
  fs::create_directory(folder_ / "folder");
  fs::create_symlink(folder_ / "nowhere.log", folder_ / "dangling.log");
  struct Case {
    const char* name;
    const char* refusal;  // a part of it; "" when taken
  };
  const Case cases[] = {
      {"old.log", ""},
      {"new.log", ""},
      {"dangling.log", ""},  // written through, as a shell's redirection would
      {"folder", "is a folder, not a log file"},
      {"missing/run.log", "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string refusal = Check((folder_ / c.name).string());
    if (*c.refusal) EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    else EXPECT_EQ(refusal, "");
  }
  std::string kept;
  std::getline(std::ifstream(folder_ / "old.log"), kept);
  EXPECT_EQ(kept, "kept");
  EXPECT_FALSE(fs::exists(folder_ / "new.log"));
  EXPECT_FALSE(fs::exists(folder_ / "nowhere.log"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.log"));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

}  // namespace
}  // namespace apptest

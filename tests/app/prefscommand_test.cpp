// `prefs list` and `prefs get`: one record a line whatever the store holds, plain text
// printed as stored, everything else spelled out.
#include "app/prefscommand.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqliteprefsstore.h"

namespace {

class PrefsCommand : public ::testing::Test {
 protected:
  PrefsCommand() {
    engine::Debug::SetQuiet(true);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder; what an earlier process with the same id left is removed first.
    dir_ = std::filesystem::temp_directory_path() /
           ("iq-prefscommand-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~PrefsCommand() override { std::filesystem::remove_all(dir_); }

  // The store is a local, so it is destroyed before a command reads the folder. A failed ASSERT
  // leaves only this helper, and the test goes on.
  void Store(const std::vector<std::pair<std::string, engine::PrefValue>>& values) {
    auto store = engine::SqlitePrefsStore::Open(dir_ / "prefs.sqlite3");
    ASSERT_TRUE(store);
    for (const auto& [key, value] : values) store->Set(key, value);
    ASSERT_TRUE(store->Commit());
  }
  std::string List() {
    std::ostringstream out;
    EXPECT_EQ(app::PrefsList(dir_.string(), out), 0);
    return out.str();
  }
  std::string Get(const std::string& key) {
    std::ostringstream out;
    EXPECT_EQ(app::PrefsGet(dir_.string(), key, out), 0) << key;
    return out.str();
  }

  std::filesystem::path dir_;
};

// What a command printed and returned.
struct Answer {
  // Stays -1 when the command never ran or threw, which matches neither exit code the tests
  // expect.
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the command on a thread of its own without the rights that let root into any
// folder (credentials are per thread on Linux, so the rest of the process keeps its
// own): a folder shut to its owner is then shut to root too.
Answer WithoutFolderRights(const std::function<int(std::ostream&)>& command) {
  Answer answer;
  std::ostringstream out, err;
  // The stream buffer of std::cerr belongs to the whole process, so it is swapped before the
  // thread starts and put back after the join, while err still exists.
  std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
  bool dropped = false;
  std::thread([&] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the capability interface splits the rights over two 32-bit words, hence two
    // entries. The current sets are read first so that everything but the two folder rights is
    // written back unchanged.
    __user_cap_data_struct caps[2] = {};
    if (::syscall(SYS_capget, &header, caps) != 0) return;
    // Capability numbers run across the words: number 1 is word 0, mask 1 << 1. Only the effective
    // set is cut, since that is the one the kernel checks on a file access.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) caps[cap / 32].effective &= ~(1u << (cap % 32));
    if (::syscall(SYS_capset, &header, caps) != 0) return;
    dropped = true;
    // An exception that left the thread's function would end the whole test program, so it is
    // turned into a test failure here.
    try {
      answer.code = command(out);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the command threw: " << e.what();
    }
  }).join();
  std::cerr.rdbuf(cerr);
  EXPECT_TRUE(dropped) << "could not drop the folder rights of a thread";
  answer.out = out.str();
  answer.err = err.str();
  return answer;
}

// A data folder the file system refuses in some way: each command says why, exits 1,
// and prints no record; nothing aborts.
TEST_F(PrefsCommand, AFolderTheSystemRefusesIsAnExitOfOneWithTheReason) {
  // Grown by 19 characters at a time until it exceeds PATH_MAX. Each added name is short, so the
  // total length is what gets refused, not a single entry.
  std::string longPath = dir_.string();
  while (longPath.size() <= PATH_MAX) longPath += "/a-folder-of-twenty";
  const struct Case {
    const char* name;
    // Called inside the loop, because the folder is emptied before each case and anything made
    // earlier would be lost.
    std::function<std::string()> make;  // the data folder to read
    const char* reason;
  } cases[] = {
      {"the store a link to itself",
       [&] {
         std::filesystem::create_symlink("prefs.sqlite3", dir_ / "prefs.sqlite3");
         return dir_.string();
       },
       "prefs.sqlite3 is a link, not a regular file"},
      {"a folder that may not be entered",
       [&] {
         const auto shut = dir_ / "shut";
         std::filesystem::create_directory(shut);
         std::filesystem::permissions(shut, std::filesystem::perms::none);
         return shut.string();
       },
       "Permission denied"},
      {"a path longer than the system takes", [&] { return longPath; }, "File name too long"},
      {"a name longer than a folder entry", [&] { return (dir_ / std::string(NAME_MAX + 1, 'n')).string(); },
       "File name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string dataDir = c.make();
    const Answer list = WithoutFolderRights([&](std::ostream& out) { return app::PrefsList(dataDir, out); });
    const Answer get = WithoutFolderRights([&](std::ostream& out) { return app::PrefsGet(dataDir, "Count", out); });
    // Both commands must refuse alike: nothing on the output stream, and the reason on std::cerr.
    for (const Answer& a : {list, get}) {
      EXPECT_EQ(a.code, 1);
      EXPECT_EQ(a.out, "");
      EXPECT_NE(a.err.find("cannot read the stored preferences in "), std::string::npos) << a.err;
      EXPECT_NE(a.err.find(c.reason), std::string::npos) << a.err;
    }
    // remove_all has to open the shut folder to look inside, so its owner gets the rights back
    // before the next round or the destructor deletes it. The error code is ignored because the
    // other cases have no such folder.
    std::error_code ec;
    std::filesystem::permissions(dir_ / "shut", std::filesystem::perms::owner_all, ec);
  }
}

TEST_F(PrefsCommand, EveryRecordIsOneLineAndHostileTextIsSpelledOut) {
  // Some literals are split in two because a hex escape takes every hex digit that follows: \x9b
  // directly before 2J would swallow the 2. HBackslash shows why a backslash is doubled: a stored
  // backslash and n must not look like an escaped line feed.
  struct Case {
    const char* key;
    std::string value;
    std::string shown;
  } cases[] = {
      {"APlain", "Ranger 7 \xc3\xa4", "Ranger 7 \xc3\xa4"},
      {"BForged", "x\nfreshUser string false", "x\\nfreshUser string false"},
      {"CReturn", "x\r\nerror: forged", "x\\r\\nerror: forged"},
      {"DEscape", "x\x1b[2J", "x\\x1b[2J"},
      {"EOverride", "abc\xe2\x80\xae" "fed", "abc\\u202efed"},
      {"FCsi", "a\xc2\x9b" "2J", "a\\u009b2J"},
      {"GZeroWidth", "\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b", "\\u200b\\u200b\\u200b"},
      {"HBackslash", "a\\nb", "a\\\\nb"},
  };
  std::vector<std::pair<std::string, engine::PrefValue>> values;
  for (const Case& c : cases) values.emplace_back(c.key, c.value);
  values.emplace_back("Count", 3);
  values.emplace_back("Bad\nKey", std::string("v"));
  Store(values);

  std::istringstream lines(List());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // Eight cases plus Count and the key with a line feed make ten lines. If BForged were printed
  // raw, its second half would be an eleventh that reads like a record of its own.
  EXPECT_EQ(got.size(), std::size(cases) + 2);
  for (const Case& c : cases) {
    // Looked up anywhere in the list, so the order of the records is left open.
    EXPECT_NE(std::find(got.begin(), got.end(), std::string(c.key) + " string " + c.shown), got.end()) << c.key;
    EXPECT_EQ(Get(c.key), c.shown + "\n") << c.key;
  }
  EXPECT_NE(std::find(got.begin(), got.end(), "Bad\\nKey string v"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "Count int 3"), got.end());
}

}  // namespace

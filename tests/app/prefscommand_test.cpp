// `prefs list` and `prefs get`: one record a line whatever the store holds, plain text
// printed as stored, everything else spelled out.
#include "app/prefscommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqliteprefsstore.h"

namespace {

class PrefsCommand : public ::testing::Test {
 protected:
  PrefsCommand() {
    engine::Debug::SetQuiet(true);
    dir_ = std::filesystem::temp_directory_path() /
           ("iq-prefscommand-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~PrefsCommand() override { std::filesystem::remove_all(dir_); }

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

TEST_F(PrefsCommand, EveryRecordIsOneLineAndHostileTextIsSpelledOut) {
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
  EXPECT_EQ(got.size(), std::size(cases) + 2);
  for (const Case& c : cases) {
    EXPECT_NE(std::find(got.begin(), got.end(), std::string(c.key) + " string " + c.shown), got.end()) << c.key;
    EXPECT_EQ(Get(c.key), c.shown + "\n") << c.key;
  }
  EXPECT_NE(std::find(got.begin(), got.end(), "Bad\\nKey string v"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "Count int 3"), got.end());
}

}  // namespace

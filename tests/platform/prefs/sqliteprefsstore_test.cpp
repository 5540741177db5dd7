#include "platform/prefs/sqliteprefsstore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/files/files.h"
#include "prefsfolder.h"

namespace engine {
namespace {

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A valid database with enough rows to span many pages, closed cleanly.
void MakeLargeStore(const std::filesystem::path& file) {
  auto store = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(store);
  for (int i = 0; i < 400; ++i) store->Set("key" + std::to_string(i), std::string(200, 'v'));
  ASSERT_TRUE(store->Commit());
  store.reset();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
  bool keepsBytes;  // the moved-aside file holds exactly what was there
};

class SqlitePrefsDamage : public testing::PrefsFolder {};

TEST_F(SqlitePrefsDamage, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const DamageCase cases[] = {
      {"text instead of a database", [](const auto& f) { WriteBytes(f, std::string(3000, 'x')); }, true},
      {"damaged pages",
       [](const auto& f) {
         MakeLargeStore(f);
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 20000u);
         for (size_t i = 4096 * 2; i < 4096 * 4; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(f, bytes);
       },
       true},
      {"a folder in its place", [](const auto& f) { std::filesystem::create_directories(f / "inner"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.damage(File());
    const std::string before = c.keepsBytes ? ReadBytes(File()) : "";
    log_.Clear();

    auto store = SqlitePrefsStore::Open(File());
    ASSERT_TRUE(store);
    const auto moved = dir_ / "prefs.sqlite3.corrupt-1";
    EXPECT_TRUE(log_.ContainsPart("moved it to " + moved.string() + " and started empty"));
    EXPECT_TRUE(std::filesystem::exists(moved));
    if (c.keepsBytes) {
      EXPECT_EQ(ReadBytes(moved), before);
    }
    EXPECT_TRUE(store->All().empty());

    store->Set("fresh", 1);
    EXPECT_TRUE(store->Commit());
    store.reset();
    auto reopened = SqlitePrefsStore::Open(File());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("fresh"), PrefValue(1));
  }
}

TEST_F(SqlitePrefsDamage, EachDamagedFileKeepsItsOwnName) {
  WriteBytes(File(), "first garbage, long enough to be a header...................................");
  ASSERT_TRUE(SqlitePrefsStore::Open(File()));
  WriteBytes(File(), "second garbage, long enough to be a header..................................");
  ASSERT_TRUE(SqlitePrefsStore::Open(File()));
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.corrupt-1").substr(0, 5), "first");
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.corrupt-2").substr(0, 6), "second");
}

TEST_F(SqlitePrefsDamage, UnknownRowsAreSkippedNotFatal) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  const char* sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
      "INSERT INTO prefs VALUES('good', 'int', 3), ('blob', 'blob', x'00'), ('wide', 'int', 9999999999),"
      "('mismatch', 'string', 5);";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store);
  const std::vector<PrefEntry> expected = {{"good", "int", "3"}};
  EXPECT_EQ(store->All(), expected);
  EXPECT_EQ(log_.Count("preference store: skipped a row that is not an int, float or string: \"wide\""), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));
}

TEST_F(SqlitePrefsDamage, AFolderThatCannotHoldAFileFallsBackToMemory) {
  WriteBytes(dir_ / "occupied", "a file where the folder should be");
  EXPECT_FALSE(PlayerPrefs::OpenDataFolder(dir_ / "occupied"));
  EXPECT_TRUE(log_.Contains("preferences are kept in memory only for this run"));
  PlayerPrefs::SetInt("still", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("still"), 1);
  EXPECT_EQ(ReadBytes(dir_ / "occupied"), "a file where the folder should be");
}

}  // namespace
}  // namespace engine

// The store's warnings quote what a file or an older build left in it: the quote reaches
// the log cleaned, so a stored text can neither forge a line nor steer the terminal.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/core/cleantext.h"
#include "platform/prefs/memoryprefsstore.h"
#include "platform/prefs/playerprefs.h"
#include "platform/prefs/sqliteprefsstore.h"
#include "prefsfolder.h"

namespace engine {
namespace {

// Cleaning drops the control characters and keeps the visible rest, so an escape sequence loses
// its ESC byte but its "[2J" still shows in the quote.
struct Hostile {
  const char* what;
  std::string stored;
  std::string quoted;
};

// Every text starts with 5 yet is no whole number, so reading it as an int must warn. Two literals
// are split because a hex escape takes in all hex digits that follow: "\xae01" would be read as
// one escape.
const Hostile kHostile[] = {
    {"terminal escape", "5\x1b[2J\x1b[31m", "5[2J[31m"},
    {"forged error line", "5\r\nerror: the store is gone", "5error: the store is gone"},
    {"right-to-left override", "5\xe2\x80\xae" "01", "501"},
    {"C1 control", "5\xc2\x9b" "2J", "52J"},
};

class PrefsWarnings : public testing::PrefsFolder {
 protected:
  void ExpectCleanLines() const {
    // A line that cleaning would still change contains something that should not have reached the
    // log. This covers all captured lines, not just the expected warnings.
    for (const auto& line : log_.Lines()) EXPECT_EQ(CleanText(line.text, line.text.size()), line.text);
  }
};

TEST_F(PrefsWarnings, AStoredTextReadAsACountIsQuotedCleaned) {
  PlayerPrefs::UseStore(std::make_shared<MemoryPrefsStore>());
  int n = 0;
  for (const Hostile& h : kHostile) {
    // A key per case, "Count1" and so on, ties each warning to its own text.
    const std::string key = "Count" + std::to_string(++n);
    PlayerPrefs::SetString(key, h.stored);
    EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7) << h.what;
    EXPECT_TRUE(log_.Contains("preference \"" + key + "\" holds the text \"" + h.quoted +
                              "\", not a whole number; reading 7 until a write replaces it"))
        << h.what;
  }
  ExpectCleanLines();
}

TEST_F(PrefsWarnings, ASkippedRowsKeyIsQuotedCleaned) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  // The kind "blob" is not one the store reads, so the row is skipped and its key, which holds the
  // odd text, is quoted in the warning.
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?, 'blob', x'00')", -1, &insert, nullptr), SQLITE_OK);
  for (const Hostile& h : kHostile) {
    // SQLITE_STATIC tells SQLite not to copy the bytes. They belong to kHostile, which outlives
    // the statement.
    sqlite3_bind_text(insert, 1, h.stored.data(), static_cast<int>(h.stored.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << h.what;
    // A statement has to be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);

  // The store is dropped at once; the warnings checked below come from opening it.
  ASSERT_TRUE(SqlitePrefsStore::Open(File()));
  for (const Hostile& h : kHostile)
    EXPECT_TRUE(log_.Contains("preference store: skipped a row that is not an int, float or string: \"" + h.quoted +
                              "\""))
        << h.what;
  ExpectCleanLines();
}

}  // namespace
}  // namespace engine

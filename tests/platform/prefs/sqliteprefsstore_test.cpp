/*
 * Puts the SQLite store in front of files and disks in bad shape and checks which of three things
 * happens. Content that cannot be used is moved to a numbered name and a fresh store starts; a
 * file that merely cannot be reached now is kept and tried again; and a read-only open changes
 * nothing. Most tests build a state with raw SQLite calls or plain bytes, open the store or the
 * facade on it, and then compare the log, the file's bytes and the folder's entries. Others cover
 * commits, syncs and links in the store's places.
 */
#include "platform/prefs/sqliteprefsstore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/cleantext.h"
#include "platform/files/files.h"
#include "platform/prefs/playerprefs.h"
#include "faultyvfs.h"
#include "prefsfolder.h"
#include "tests/platform/files/oddentries.h"

namespace engine {
namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed before the next statement looks at
// it.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A valid database with enough rows to span many pages, closed cleanly.
void MakeLargeStore(const std::filesystem::path& file) {
  auto store = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(store);
  // 400 values of 200 bytes make about 80,000 bytes, well above the 20,000 that the page-damage
  // case requires.
  for (int i = 0; i < 400; ++i) store->Set("key" + std::to_string(i), std::string(200, 'v'));
  ASSERT_TRUE(store->Commit());
  store.reset();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // Moves everything from the write-ahead log into the main file and empties the log. Damage done
  // to the main file afterwards cannot be hidden by a good copy of a page in the log.
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
  bool keepsBytes;  // the moved-aside file holds exactly what was there
};

class SqlitePrefsDamage : public testing::PrefsFolder {
 protected:
  // Uses a connection of its own and closes it, so the file is at rest for the next step. The SQL
  // result is checked with EXPECT, since ASSERT would return before the close.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  // Reads the column past the store, which hides the rows it skipped. Numbers come back as text,
  // and a missing row as "".
  std::string RawValue(const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement, so it is copied into the string before the statement is
    // finalized.
    std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
  }
};

TEST_F(SqlitePrefsDamage, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const DamageCase cases[] = {
      {"text instead of a database", [](const auto& f) { WriteBytes(f, std::string(3000, 'x')); }, true},
      {"damaged pages",
       [](const auto& f) {
         MakeLargeStore(f);
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 20000u);
         // Overwrites bytes 8192 to 16383, the third and fourth pages at 4096 bytes each. The file
         // header in the first page stays intact, so the file still looks like a database and the
         // damage lies deeper.
         for (size_t i = 4096 * 2; i < 4096 * 4; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(f, bytes);
       },
       true},
      {"a folder in its place", [](const auto& f) { std::filesystem::create_directories(f / "inner"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder for each case makes the moved file's number 1 again.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.damage(File());
    // A folder has no bytes to compare, so that case only checks that something exists under the
    // new name.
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

    // The replacement must be a working store on disk, so a value is committed, the store closed
    // and the file opened again.
    store->Set("fresh", 1);
    EXPECT_TRUE(store->Commit());
    store.reset();
    auto reopened = SqlitePrefsStore::Open(File());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("fresh"), PrefValue(1));
  }
}

// SQLite's reasons quote the file (here a damaged schema's index name): a name that
// would set a terminal's title, clear its screen or start a forged log line is spelled
// out wherever the reason goes.
TEST_F(SqlitePrefsDamage, AReasonQuotingTheFileIsSpelledOut) {
  const std::string shown = "\\x1b]0;owned\\x07\\x1b[2J\\r\\nerror: forged\\u202e\\u009b\\xff";
  // True when cleaning would change the line, which means that a raw control character is still in
  // it.
  const auto hostile = [&](const std::string& line) { return CleanText(line, line.size()) != line; };
  const struct Case {
    const char* name;
    bool readOnly;
  } cases[] = {{"a run's open", false}, {"a read-only open", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // With writable_schema on, the schema table can be edited directly. The index gets incomplete
    // SQL, so the next connection fails to parse the schema, and SQLite's message names the index.
    Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); CREATE INDEX byvalue ON prefs(value);"
         "PRAGMA writable_schema=ON;"
         "UPDATE sqlite_master SET name = CAST(x'1b5d303b6f776e6564071b5b324a0d0a6572726f723a20666f72676564e280aec29bff'"
         " AS TEXT), sql = 'CREATE INDEX broken ON' WHERE type = 'index'");
    log_.Clear();
    SqlitePrefsStore::OpenError error;
    // The two opens report in different places. A normal open moves the file aside, returns a
    // fresh store and puts the reason in the log; a read-only open returns null and puts it in the
    // error.
    auto store = c.readOnly ? SqlitePrefsStore::OpenReadOnly(File(), &error) : SqlitePrefsStore::Open(File(), &error);
    if (c.readOnly) {
      EXPECT_FALSE(store);
      EXPECT_NE(error.reason.find("malformed database schema (" + shown + ")"), std::string::npos) << error.reason;
      EXPECT_FALSE(hostile(error.reason)) << error.reason;
    } else {
      EXPECT_TRUE(store);
      EXPECT_TRUE(log_.ContainsPart("is unusable (malformed database schema (" + shown + ")"));
    }
    for (const LogLine& line : log_.Lines()) EXPECT_FALSE(hostile(line.text)) << line.text;
  }
}

TEST_F(SqlitePrefsDamage, EachDamagedFileKeepsItsOwnName) {
  WriteBytes(File(), "first garbage, long enough to be a header...................................");
  // The store is a temporary and closes at the end of this statement, so the next write replaces
  // the content of a file no store has open.
  ASSERT_TRUE(SqlitePrefsStore::Open(File()));
  WriteBytes(File(), "second garbage, long enough to be a header..................................");
  ASSERT_TRUE(SqlitePrefsStore::Open(File()));
  // The second file gets number 2 because 1 is taken; otherwise the first moved file would be
  // lost.
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.corrupt-1").substr(0, 5), "first");
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.corrupt-2").substr(0, 6), "second");
}

// A row that cannot be read is left out on its own, while the file stays in use and its good rows
// load.
TEST_F(SqlitePrefsDamage, UnknownRowsAreSkippedNotFatal) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // The value column has no declared type, so SQLite keeps each value as it was written: '500'
  // stays text and 4.0 stays a real. A literal such as 9e999 overflows to infinity.
  const char* sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
      "INSERT INTO prefs VALUES('good', 'int', 3), ('blob', 'blob', x'00'), ('wide', 'int', 9999999999),"
      "('mismatch', 'string', 5), ('cash', 'int', '500'), ('text', 'int', '5x'),"
      "('level', 'int', 4.0), ('half', 'int', 4.5),"
      // The ends of the int range, as reals and as text, and reals past a float's.
      "('top', 'int', 2147483648.0), ('bottom', 'int', -2147483648.0), ('under', 'int', -2147483649.0),"
      "('undertext', 'int', '-2147483649'), ('infinite', 'int', 9e999), ('huge', 'float', 1e300),"
      "('largest', 'float', 3.4028234663852886e38), ('endless', 'float', -9e999);";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store);
  // An int row may hold whole-number text or a whole real in range: '500' gives 500, 4.0 gives 4
  // and -2147483648.0 just fits, while 2147483648.0 does not. For floats, the largest finite float
  // and infinity are kept, but 1e300 is finite and too large, so it is skipped.
  const std::vector<PrefEntry> expected = {{"bottom", "int", "-2147483648"}, {"cash", "int", "500"},
                                           {"endless", "float", "-inf"},      {"good", "int", "3"},
                                           {"largest", "float", "3.4028235e+38"}, {"level", "int", "4"}};
  EXPECT_EQ(store->All(), expected);
  for (const char* skipped : {"wide", "text", "half", "top", "under", "undertext", "infinite", "huge"})
    EXPECT_EQ(log_.Count(std::string("preference store: skipped a row that is not an int, float or string: \"") +
                         skipped + "\""),
              1)
        << skipped;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));

  // A skipped row stays as it is until a write of its key replaces it.
  store->Set("good", 4);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(RawValue("text"), "5x");
  store->Set("text", 6);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(RawValue("text"), "6");
}

TEST_F(SqlitePrefsDamage, ATableWithoutAUniqueTextKeyIsMovedAsideWithTheReason) {
  // The tables fail in turn because the key is an integer, because it is not unique, because it is
  // unique only together with kind, and because there is no kind column.
  const char* const tables[] = {
      "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value); INSERT INTO prefs VALUES(1, 'int', 5)",
      "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value); INSERT INTO prefs VALUES('1', 'int', 5)",
      "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value, PRIMARY KEY(key, kind));"
      "INSERT INTO prefs VALUES('1', 'int', 5)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('1', 5)",
  };
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Exec(table);
    log_.Clear();
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(log_.ContainsPart("is unusable (unusable table: prefs needs a unique text key"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));
    store->Set("k", 1);
    EXPECT_TRUE(store->Commit());
  }
  // Extra columns do no harm.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // An added column that the store does not know is accepted, so the check is about the columns it
  // needs and not about an exact match.
  Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, note); INSERT INTO prefs VALUES('k', "
       "'int', 2, 'n');");
  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Get("k"), PrefValue(2));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));
}

// Each case compares the file's bytes and the number of folder entries after the open, whether or
// not the file could be read.
TEST_F(SqlitePrefsDamage, AReadOnlyOpenChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool reads;
    const char* reason;
  };
  const Case cases[] = {
      {"garbage", [&] { WriteBytes(File(), std::string(3000, 'x')); }, false, "file is not a database"},
      {"foreign database", [&] { Exec("CREATE TABLE other(a); INSERT INTO other VALUES(1);"); }, false,
       "no prefs table"},
      {"store", [&] { Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES('cash', 'int', 7);"); }, true, ""},
      {"store in write-ahead mode, closed cleanly",
       [&] {
         // There is no Commit here, so the 7 read back later also shows that the store writes
         // pending changes when it is destroyed.
         auto store = SqlitePrefsStore::Open(File());
         ASSERT_TRUE(store);
         store->Set("cash", 7);
       },
       true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.make();
    const std::string before = ReadBytes(File());
    SqlitePrefsStore::OpenError error;
    auto store = SqlitePrefsStore::OpenReadOnly(File(), &error);
    ASSERT_EQ(store != nullptr, c.reads) << error.reason;
    if (store) {
      EXPECT_EQ(store->Get("cash"), PrefValue(7));
      // Set is accepted, but Commit fails and the store reports that it is not persistent, so a
      // caller can tell that the change stays in memory.
      store->Set("cash", 8);
      EXPECT_FALSE(store->Commit());
      EXPECT_FALSE(store->Persistent());
      // Closed before the checks below, so they also cover anything that closing might write or
      // leave behind.
      store.reset();
    } else {
      EXPECT_EQ(error.reason, c.reason);
    }
    EXPECT_EQ(ReadBytes(File()), before);
    int entries = 0;
    // One entry means that no log, shared-memory file or moved copy was left beside the store.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 1) << "a file was moved or made beside the store";
  }
}

TEST_F(SqlitePrefsDamage, ALockedStoreIsKeptAndServedFromMemoryUntilItOpens) {
  {
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->Set("cash", 100);
  }
  const std::string before = ReadBytes(File());
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
  // shuts them out too. The DELETE matches no key, so the stored values stay as they are.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE key = 'none';", nullptr, nullptr, nullptr),
            SQLITE_OK);

  SqlitePrefsStore::OpenError error;
  EXPECT_FALSE(SqlitePrefsStore::Open(File(), &error, 0));
  // Transient marks a failure that may pass, so the file is not treated as damaged and not moved
  // aside.
  EXPECT_TRUE(error.transient) << error.reason;
  EXPECT_FALSE(PlayerPrefs::OpenDataFolder(dir_));
  EXPECT_TRUE(log_.ContainsPart("it is kept as it is, this run plays on what it holds and is not saved"));
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));

  // The run goes on from what the file holds while it is locked, and its changes
  // reach the file once the lock is gone.
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 100);
  // The run had read 100 from the file before this change, so 150 is a real update and replaces
  // the stored value later.
  PlayerPrefs::SetInt("cash", 150);
  PlayerPrefs::Save();
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // Save is also what drives the attempts to open the file again; the reopening must have happened
  // within these 200 calls.
  for (int frame = 0; frame < 200; ++frame) PlayerPrefs::Save();
  EXPECT_TRUE(log_.ContainsPart("opened again; this run is saved from now on"));
  PlayerPrefs::SetInt("later", 2);
  EXPECT_TRUE(PlayerPrefs::Close());

  auto reopened = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(reopened);
  const std::vector<PrefEntry> expected = {{"cash", "int", "150"}, {"later", "int", "2"}};
  EXPECT_EQ(reopened->All(), expected);
}

// A disk that fails reads says nothing about the file: it is kept, and what the run set
// meanwhile (on defaults) never replaces a value the file holds.
TEST_F(SqlitePrefsDamage, AnIOErrorKeepsTheFileAndTheRunRetriesIt) {
  {
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->Set("cash", 100);
  }
  const std::string before = ReadBytes(File());
  // Made after the first store has closed, so that store was written through the normal layer, and
  // the opens from here on go through this one.
  testing::FaultyVfs disk;
  testing::FaultyVfs::failReads = SQLITE_IOERR_READ;
  EXPECT_FALSE(PlayerPrefs::OpenDataFolder(dir_));
  EXPECT_TRUE(log_.ContainsPart("cannot be written now (disk I/O error); it is kept as it is, this run plays on "
                                "defaults"));
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));

  // The run never saw the stored 100, so this 0 is built on a default and must give way to it.
  // "fresh" is not in the file and is added. That is why the log counts one value that keeps its
  // stored one.
  PlayerPrefs::SetInt("cash", 0);
  PlayerPrefs::SetInt("fresh", 1);
  PlayerPrefs::Save();
  // The switch is static, so it has to be set back before the retries below can succeed.
  testing::FaultyVfs::failReads = SQLITE_OK;
  for (int frame = 0; frame < 200; ++frame) PlayerPrefs::Save();
  EXPECT_TRUE(log_.ContainsPart("opened again; this run is saved from now on; 1 values set without it keep their "
                                "stored ones"));
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 100);
  EXPECT_TRUE(PlayerPrefs::Close());
  const std::vector<PrefEntry> expected = {{"cash", "int", "100"}, {"fresh", "int", "1"}};
  EXPECT_EQ(SqlitePrefsStore::OpenReadOnly(File())->All(), expected);
}

TEST_F(SqlitePrefsDamage, ACommitWaitsForNoSyncAndSyncPutsEveryCommitOnDisk) {
  // Declared before the store, so it is destroyed after it and stays registered as long as the
  // store has files open.
  testing::FaultyVfs disk;
  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store);
  // Counting starts after the open, so syncs made while the file is set up are left out. Syncs on
  // other threads are not counted, so zero speaks for this thread alone.
  testing::FaultyVfs::countSyncsOf = std::this_thread::get_id();
  testing::FaultyVfs::syncs = 0;
  for (int i = 1; i <= 30; ++i) {
    store->Set("cash", i);
    ASSERT_TRUE(store->Commit());
  }
  EXPECT_EQ(testing::FaultyVfs::syncs, 0) << "a commit waited for the disk on the game's thread";
  EXPECT_TRUE(store->Sync());
  // The default id matches no running thread, which ends the counting here and for later tests.
  testing::FaultyVfs::countSyncsOf = {};
  auto other = SqlitePrefsStore::OpenReadOnly(File());
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Get("cash"), PrefValue(30));
}

// A checkpoint cannot finish while a reader still needs an older state of the database. Sync has
// to report that and not claim success.
TEST_F(SqlitePrefsDamage, ASyncHeldUpByAnotherReaderSaysItDidNotReachTheDisk) {
  // Through the store itself, and through the facade the runner closes at exit.
  const struct {
    // Empty functions mean that the case works on the store directly; the code below picks the
    // path by testing them.
    const char* through;
    std::function<void(PrefValue)> set;  // and commit
    std::function<bool()> sync;
  } cases[] = {
      {"the store", nullptr, nullptr},
      {"the facade",
       [](PrefValue v) {
         PlayerPrefs::SetInt("cash", std::get<int>(v));
         PlayerPrefs::Save();
       },
       [] { return PlayerPrefs::Close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.through);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::shared_ptr<SqlitePrefsStore> store;
    if (c.set) ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
    else store = SqlitePrefsStore::Open(File());
    // Commits one value by whichever path the case uses. The first call gives the reader something
    // to see, and the second makes a commit newer than the reader's view.
    auto set = [&](int v) {
      if (c.set) return c.set(v);
      store->Set("cash", v);
      ASSERT_TRUE(store->Commit());
    };
    set(1);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &reader), SQLITE_OK);
    // BEGIN takes no snapshot by itself; the SELECT does, and the open transaction holds it until
    // the COMMIT below.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr), SQLITE_OK);
    set(2);
    log_.Clear();
    EXPECT_FALSE(c.sync ? c.sync() : store->Sync());
    EXPECT_TRUE(log_.ContainsPart("could not sync the preferences"));
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
  }
}

TEST_F(SqlitePrefsDamage, AFolderThatCannotHoldAFileFallsBackToMemory) {
  WriteBytes(dir_ / "occupied", "a file where the folder should be");
  // The path given as the data folder is a plain file, so no store can be made inside it. The
  // facade must keep working in memory and leave that file's content alone.
  EXPECT_FALSE(PlayerPrefs::OpenDataFolder(dir_ / "occupied"));
  EXPECT_TRUE(log_.Contains("preferences are kept in memory only for this run"));
  PlayerPrefs::SetInt("still", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("still"), 1);
  EXPECT_EQ(ReadBytes(dir_ / "occupied"), "a file where the folder should be");
}

// A link, a FIFO or a device where the store or its log should be is never followed or
// waited on: it is left as it is, the run plays on defaults, and it is not saved.
TEST_F(SqlitePrefsDamage, AnythingButARegularFileInTheStoresPlacesIsLeftAsItIs) {
  // The folder lies beside dir_, not in it, so clearing dir_ for each case leaves it in place.
  const testing::Outside outside(dir_.string() + "-outside");
  for (const char* place : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
    for (const auto& c : testing::OddEntryCases(false)) {
      if (c.kind == testing::OddEntryCase::Folder && std::string(place) == "prefs.sqlite3") continue;  // moved aside
      SCOPED_TRACE(std::string(place) + ": " + c.name);
      // Lets the previous case's store go before its folder is deleted.
      PlayerPrefs::UseStore(nullptr);
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
      // For the log and shared-memory names a real store is made first and closed at the end of
      // the block, so the odd entry is the one thing wrong.
      if (std::string(place) != "prefs.sqlite3") {
        auto store = SqlitePrefsStore::Open(File());
        ASSERT_TRUE(store);
        store->Set("cash", 100);
      }
      testing::MakeOddEntry(c, dir_ / place, outside);
      log_.Clear();
      // Set up before the open, because opening a FIFO with nobody at the other end can block and
      // the test would hang.
      testing::FifoWatchdog watchdog(dir_ / place);
      SqlitePrefsStore::OpenError error;
      EXPECT_FALSE(SqlitePrefsStore::Open(File(), &error, 0));
      EXPECT_TRUE(error.transient);
      // The reason must name the entry at fault, for example "prefs.sqlite3-wal is a", and not
      // just the store.
      EXPECT_NE(error.reason.find(std::string(place) + " is a"), std::string::npos) << error.reason;
      EXPECT_FALSE(SqlitePrefsStore::OpenReadOnly(File()));
      EXPECT_FALSE(PlayerPrefs::OpenDataFolder(dir_));
      EXPECT_TRUE(log_.ContainsPart("cannot be written now (" + std::string(place) + " is a"));
      PlayerPrefs::SetInt("cash", 5);
      // Repeated saves give the facade chances to try again, and none of them may replace or
      // follow the entry. Close then returns false because the run was not saved.
      for (int frame = 0; frame < 20; ++frame) PlayerPrefs::Save();
      EXPECT_FALSE(PlayerPrefs::Close());
      EXPECT_FALSE(watchdog.Done()) << "the open waited on the FIFO";
      EXPECT_TRUE(testing::OddEntryLeftAsItIs(c, dir_ / place, outside));
      EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.corrupt-1"));
      EXPECT_TRUE(outside.Untouched());
    }
  }
}

TEST_F(SqlitePrefsDamage, AStoreOutsideTheFolderIsNotChangedThroughALink) {
  const testing::Outside outside(dir_.string() + "-outside");
  const auto elsewhere = outside.Target().parent_path() / "elsewhere.sqlite3";
  {
    // The store is closed at the end of the block, so its -wal file is gone and one found later
    // would come from opening through the link.
    auto store = SqlitePrefsStore::Open(elsewhere);
    ASSERT_TRUE(store);
    store->Set("cash", 100);
  }
  const std::string before = ReadBytes(elsewhere);
  std::filesystem::create_symlink(elsewhere, File());
  EXPECT_FALSE(PlayerPrefs::OpenDataFolder(dir_));
  PlayerPrefs::SetInt("cash", 5);
  for (int frame = 0; frame < 20; ++frame) PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::Close());
  EXPECT_EQ(ReadBytes(elsewhere), before);
  EXPECT_FALSE(std::filesystem::exists(elsewhere.string() + "-wal"));
  // The link itself must still be there, so the refusal did not replace it with a file of its own.
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
}

// A link is refused in the place of the store's file but accepted as the data folder. Reading
// through the real path shows that the store was made in the linked folder.
TEST_F(SqlitePrefsDamage, ADataFolderThatIsItselfALinkHoldsTheStore) {
  const auto real = dir_ / "real";
  std::filesystem::create_directories(real);
  std::filesystem::create_directory_symlink(real, dir_ / "linked");
  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir_ / "linked"));
  PlayerPrefs::SetInt("cash", 7);
  EXPECT_TRUE(PlayerPrefs::Close());
  auto reopened = SqlitePrefsStore::OpenReadOnly(real / "prefs.sqlite3");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Get("cash"), PrefValue(7));
}

}  // namespace
}  // namespace engine

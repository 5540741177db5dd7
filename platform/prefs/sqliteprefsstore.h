#pragma once
// The preference store on disk: one SQLite database in WAL mode, table
// prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value). The table is read into
// memory when the file opens; changes are written by Commit in one transaction, so a
// crash loses only what was not committed and never damages what was. A commit does
// not wait for the disk: another thread syncs it (Sync waits for that).
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/prefsstore.h"
#include "platform/prefs/prefstable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

class SqlitePrefsStore : public PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";  // in a data folder

  struct OpenError {
    std::string reason;  // escaped (EscapeText): it quotes what the file holds
    // Nothing is known to be wrong with the file (an I/O error, a full disk, a lock,
    // no permission): it is kept, and opening it again later may work.
    bool transient = false;
  };

  // Opens or creates the database. Only a file proven not to be a store (not a
  // database, a failed integrity check, a prefs table whose key is not a unique text
  // key, a folder) is renamed to <file>.corrupt-<n> (never deleted) and a fresh one
  // started. A link, FIFO or device in the place of the database or of its -wal, -shm
  // or -journal file is never followed or opened: it is left as it is and the open
  // fails as for a passing reason.
  // Null, with the reason in `error`, if no database can be kept there now. `busyMs`
  // bounds the wait for another process's lock while opening; commits never wait.
  static std::shared_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, OpenError* error = nullptr,
                                                int busyMs = 2000);
  // Reads an existing store and changes nothing in it: no file is moved, created or
  // converted (a store whose log is empty or gone makes no file beside it), and commits
  // are refused. Null, with the reason, if it cannot be read.
  static std::shared_ptr<SqlitePrefsStore> OpenReadOnly(const std::filesystem::path& file,
                                                        OpenError* error = nullptr);

  ~SqlitePrefsStore() override;  // commits what is pending: a clean close loses nothing
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  std::optional<PrefValue> Get(std::string_view key) const override { return table_.Get(key); }
  bool Has(std::string_view key) const override { return table_.Has(key); }
  void Set(std::string_view key, PrefValue value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  bool Commit() override;
  bool Sync() override;
  std::vector<PrefEntry> All() const override { return table_.Entries(); }
  bool Persistent() const override { return !readOnly_; }

  const PrefsTable& Table() const { return table_; }
  bool HasPending() const { return clearAll_ || !dirty_.empty(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  SqlitePrefsStore(std::filesystem::path file, sqlite3* db, bool readOnly);
  static std::shared_ptr<SqlitePrefsStore> Attempt(const std::filesystem::path& file, bool readOnly, bool immutable,
                                                   int busyMs, std::string& error, bool& proven);
  bool Prepare(int busyMs, std::string& error, bool& proven);
  bool CheckSchema(std::string& error);
  bool Load(std::string& error);
  bool WriteKey(const std::string& key);
  bool Exec(const char* sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  Statement upsert_;
  Statement erase_;
  Statement eraseAll_;
  PrefsTable table_;
  std::set<std::string, std::less<>> dirty_;  // keys changed since the last commit
  bool clearAll_ = false;                     // DeleteAll since the last commit
  bool commitFailing_ = false;                // report a failing commit once, not every frame
  bool readOnly_ = false;
  std::unique_ptr<WalCheckpointer> checkpointer_;  // syncs the commits off the frame
};

}  // namespace engine

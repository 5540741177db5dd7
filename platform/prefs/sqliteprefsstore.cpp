#include "platform/prefs/sqliteprefsstore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/files/regularfile.h"
#include "platform/prefs/walcheckpointer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only these prove the file is not a store; every other failure (I/O, a full disk,
// a lock, permissions, memory) says nothing about the file, which is then kept.
bool ProvesDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

// What stands where the database should be is not a file at all (a folder).
bool NotAFile(const fs::path& p) { return !RegularFile::OddEntry(p).empty(); }

// SQLite's texts quote what the file holds (a table's or an index's name, a damaged
// schema's words), so they are escaped before anyone shows or logs them.
std::string Message(sqlite3* db, int rc) {
  return EscapeText(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

std::string Message(sqlite3* db) { return EscapeText(sqlite3_errmsg(db)); }

std::string Shown(const fs::path& p) { return EscapeText(p.string()); }

// The database and the files SQLite keeps beside it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

// A link, a FIFO or a device where the store or one of its files should be: SQLite
// would write through the link or wait on the FIFO for good. It is left as it is, and
// nothing about the store is proven by it. A folder in the store's own place is no
// store and is moved aside as a damaged file is.
std::string OddPlace(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(file, ec)))
    if (std::string odd = RegularFile::OddEntry(file); !odd.empty())
      return Shown(file.filename()) + " is " + RegularFile::NotAFileReason(odd);
  for (const char* c : kCompanions) {
    const fs::path companion = WithSuffix(file, c);
    if (std::string odd = RegularFile::OddEntry(companion); !odd.empty())
      return Shown(companion.filename()) + " is " + RegularFile::NotAFileReason(odd);
  }
  return {};
}

// The name SQLite is given: its folder resolved, so that the only link SQLite's
// no-follow check can meet is one in the file's own place. The data folder itself may
// well be a link.
fs::path OpenName(const fs::path& file) {
  std::error_code ec;
  const fs::path folder = fs::canonical(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
  return ec ? file : folder / file.filename();
}

bool AnyExists(const fs::path& p) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(p, ec))) return true;
  for (const char* c : kCompanions)
    if (fs::exists(fs::symlink_status(WithSuffix(p, c), ec))) return true;
  return false;
}

// Renames the database (and its journal files, which belong to it) to the first free
// <file>.corrupt-<n>.
bool MoveAside(const fs::path& file, fs::path& moved) {
  auto candidate = Files::FreeName(file, ".corrupt-", AnyExists);
  if (!candidate) return false;
  std::error_code ec;
  fs::rename(file, *candidate, ec);
  if (ec) return false;
  for (const char* c : kCompanions) {
    fs::path from = WithSuffix(file, c);
    std::error_code cec;
    if (fs::exists(fs::symlink_status(from, cec))) fs::rename(from, WithSuffix(*candidate, c), cec);
  }
  moved = *candidate;
  return true;
}

// A URI that reads the file as it lies, with no shared-memory file beside it: what a
// read-only folder allows. Only right when no write-ahead log holds newer pages.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') uri += static_cast<char>(c);
    else uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

bool NoPendingLog(const fs::path& file) {
  std::error_code ec;
  const fs::path wal = WithSuffix(file, "-wal");
  return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

}  // namespace

void SqlitePrefsStore::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlitePrefsStore::SqlitePrefsStore(fs::path file, sqlite3* db, bool readOnly)
    : file_(std::move(file)), db_(db), readOnly_(readOnly) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (db_ && HasPending()) Commit();
  checkpointer_.reset();  // the last connection to close checkpoints, synced
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
  if (db_) sqlite3_close_v2(db_);
}

std::shared_ptr<SqlitePrefsStore> SqlitePrefsStore::Attempt(const fs::path& file, bool readOnly, bool immutable,
                                                            int busyMs, std::string& error, bool& proven) {
  proven = false;
  if (readOnly) {
    // A read-only open must not create the file; one whose state cannot be told is
    // not opened either.
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
      error = "no such file";
      return nullptr;
    }
    if (ec) {
      error = ec.message();
      return nullptr;
    }
  }
  sqlite3* db = nullptr;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOFOLLOW;
  if (immutable) flags |= SQLITE_OPEN_URI;
  const fs::path real = OpenName(file);
  const std::string name = immutable ? ImmutableUri(real) : real.string();
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // The store owns the handle from here on, even a failed one.
  std::shared_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, db, readOnly));
  if (rc != SQLITE_OK) {
    error = Message(db, rc);
    proven = ProvesDamage(rc) || NotAFile(file);
    return nullptr;
  }
  // SQLite falls back to reading a file it may not write; that is no store to play on.
  if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
    error = "the file cannot be written";
    return nullptr;
  }
  if (!store->Prepare(busyMs, error, proven) || !store->Load(error)) {
    proven = proven || ProvesDamage(sqlite3_extended_errcode(db)) || NotAFile(file);
    return nullptr;
  }
  // From here on a lock held elsewhere fails a commit at once; it is retried next frame.
  sqlite3_busy_timeout(db, 0);
  if (!readOnly) {
    // Commits stop waiting for the disk only while another thread syncs them.
    store->checkpointer_ = WalCheckpointer::Start(real);
    if (store->checkpointer_) store->Exec("PRAGMA synchronous=NORMAL");
  }
  return store;
}

std::shared_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenReadOnly(const fs::path& file, OpenError* error) {
  std::string reason = OddPlace(file);
  bool proven = false;
  if (!reason.empty()) {
    if (error) *error = {reason, true};
    return nullptr;
  }
  // With no log holding newer pages the file alone is the store, read as it lies: even
  // a read-only connection would make the log and shared-memory files beside it.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec)) && NoPendingLog(file)) {
    if (auto store = Attempt(file, true, true, 2000, reason, proven)) return store;
    if (proven) {
      if (error) *error = {reason, false};
      return nullptr;
    }
  }
  if (auto store = Attempt(file, true, false, 2000, reason, proven)) return store;
  if (error) *error = {reason, !proven};
  return nullptr;
}

std::shared_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& file, OpenError* error, int busyMs) {
  std::string reason;
  bool proven = false;
  auto failed = [&](std::string text, bool transient) -> std::shared_ptr<SqlitePrefsStore> {
    if (error) *error = {std::move(text), transient};
    return nullptr;
  };
  if (std::string odd = OddPlace(file); !odd.empty()) return failed(odd, true);
  if (auto store = Attempt(file, false, false, busyMs, reason, proven)) return store;
  if (!proven) return failed(reason, true);
  fs::path moved;
  if (!MoveAside(file, moved)) {
    Debug::LogError("the preference store " + Shown(file) + " is unusable (" + reason +
                    ") and could not be moved aside");
    return failed(reason + "; could not move it aside", false);
  }
  Debug::LogError("the preference store " + Shown(file) + " is unusable (" + reason + "); moved it to " +
                  Shown(moved) + " and started empty");
  if (auto store = Attempt(file, false, false, busyMs, reason, proven)) return store;
  return failed(reason, !proven);
}

bool SqlitePrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqlitePrefsStore::Prepare(int busyMs, std::string& error, bool& proven) {
  sqlite3_busy_timeout(db_, busyMs);
  const char* setup[] = {
      "PRAGMA journal_mode=WAL",
      // Until the checkpointer runs, each commit syncs; this connection never
      // checkpoints by itself, which would sync on the frame.
      "PRAGMA synchronous=FULL",
      "PRAGMA wal_autocheckpoint=0",
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
  };
  if (!readOnly_) {
    for (const char* sql : setup) {
      if (!Exec(sql)) {
        error = Message(db_);
        return false;
      }
    }
  }
  // The quick check reads every page, so damage anywhere shows now and not mid-game.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    error = Message(db_);
    return false;
  }
  Statement checkOwner(check);
  int rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
    error = verdict ? EscapeText(reinterpret_cast<const char*>(verdict)) : Message(db_);
    if (rc == SQLITE_ROW) {
      error = "integrity check: " + error;
      proven = true;
    }
    return false;
  }
  checkOwner.reset();
  if (!CheckSchema(error)) {
    proven = error.rfind("unusable table", 0) == 0;
    return false;
  }
  if (readOnly_) return true;

  struct Wanted {
    Statement* into;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const auto& w : wanted) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, w.sql, -1, &s, nullptr) != SQLITE_OK) {
      error = Message(db_);
      return false;
    }
    w.into->reset(s);
  }
  return true;
}

// One row per key needs the key to be the table's whole primary key, declared as text;
// a table built otherwise fails every write or grows duplicates.
bool SqlitePrefsStore::CheckSchema(std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr) !=
      SQLITE_OK) {
    error = Message(db_);
    return false;
  }
  Statement info(raw);
  int columns = 0, keys = 0;
  bool textKey = false, kind = false, value = false;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    ++columns;
    const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
    const std::string name = nameText ? nameText : "";
    const bool text = typeText && sqlite3_stricmp(typeText, "TEXT") == 0;
    const bool pk = sqlite3_column_int(raw, 2) > 0;
    keys += pk ? 1 : 0;
    if (name == "key") textKey = text && pk;
    kind = kind || name == "kind";
    value = value || name == "value";
  }
  if (rc != SQLITE_DONE) {
    error = Message(db_);
    return false;
  }
  if (columns == 0) {
    error = "no prefs table";  // only a read-only open finds none: the other creates it
    return false;
  }
  if (!textKey || keys != 1 || !kind || !value) {
    error = "unusable table: prefs needs a unique text key and the columns kind and value";
    return false;
  }
  return true;
}

bool SqlitePrefsStore::Load(std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
    error = Message(db_);
    return false;
  }
  Statement select(raw);
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string key = keyText ? std::string(keyText, static_cast<size_t>(sqlite3_column_bytes(raw, 0))) : "";
    const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
    std::string_view kind = kindText ? kindText : "";
    int type = sqlite3_column_type(raw, 2);
    bool ok = keyText != nullptr;
    if (ok && kind == "int" && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(raw, 2);
      ok = v >= INT_MIN && v <= INT_MAX;
      if (ok) table_.Set(key, static_cast<int>(v));
    } else if (ok && kind == "int" && type == SQLITE_TEXT) {
      // Written as text by some other tool: a whole number still reads as one.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
      std::optional<int> v = WholeNumber(text ? text : "");
      ok = v.has_value();
      if (ok) table_.Set(key, *v);
    } else if (ok && kind == "int" && type == SQLITE_FLOAT) {
      std::optional<int> v = WholeNumber(sqlite3_column_double(raw, 2));
      ok = v.has_value();
      if (ok) table_.Set(key, *v);
    } else if (ok && kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      // A real past a float's range (some other tool's) is out of range as a wide int
      // is; an infinity stays one.
      const double v = sqlite3_column_double(raw, 2);
      ok = std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max();
      if (ok) table_.Set(key, static_cast<float>(v));
    } else if (ok && kind == "float" && type == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      table_.Set(key, std::numeric_limits<float>::quiet_NaN());
    } else if (ok && kind == "string" && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
      table_.Set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(raw, 2))));
    } else {
      ok = false;
    }
    if (!ok)
      Debug::LogWarning("preference store: skipped a row that is not an int, float or string: \"" + CleanText(key) +
                        "\"");
  }
  if (rc != SQLITE_DONE) {
    error = Message(db_);
    return false;
  }
  return true;
}

void SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
  table_.Set(key, std::move(value));
  dirty_.emplace(key);
}

void SqlitePrefsStore::Delete(std::string_view key) {
  if (!table_.Has(key)) return;
  table_.Erase(key);
  dirty_.emplace(key);
}

void SqlitePrefsStore::DeleteAll() {
  table_.Clear();
  dirty_.clear();
  clearAll_ = true;
}

bool SqlitePrefsStore::WriteKey(const std::string& key) {
  std::optional<PrefValue> value = table_.Get(key);
  sqlite3_stmt* s = value ? upsert_.get() : erase_.get();
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::string_view kind;
  if (value) {
    kind = KindName(KindOf(*value));
    sqlite3_bind_text(s, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&*value)) sqlite3_bind_int64(s, 3, *i);
    else if (const float* f = std::get_if<float>(&*value)) sqlite3_bind_double(s, 3, *f);
    else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  bool ok = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return ok;
}

bool SqlitePrefsStore::Commit() {
  if (!HasPending()) return true;
  if (readOnly_) return false;
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && clearAll_) {
    sqlite3_reset(eraseAll_.get());
    ok = sqlite3_step(eraseAll_.get()) == SQLITE_DONE;
    sqlite3_reset(eraseAll_.get());
  }
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = WriteKey(*it);
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    std::string error = Message(db_);
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    if (!commitFailing_)
      Debug::LogError("could not save preferences to " + Shown(file_) + ": " + error + " (will retry)");
    commitFailing_ = true;
    return false;
  }
  if (commitFailing_) Debug::Log("preferences saved to " + Shown(file_) + " again");
  commitFailing_ = false;
  dirty_.clear();
  clearAll_ = false;
  if (checkpointer_) checkpointer_->Nudge();
  return true;
}

bool SqlitePrefsStore::Sync() {
  if (readOnly_ || !db_) return false;
  if (!checkpointer_) return true;  // every commit synced itself
  checkpointer_.reset();
  Exec("PRAGMA synchronous=FULL");  // later commits sync themselves again
  // A checkpoint syncs the log before it moves pages; once every page is moved, each
  // commit is in the synced database.
  int logFrames = -1, moved = -1;
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &moved);
  if (rc == SQLITE_OK && logFrames == moved) return true;
  Debug::LogError("could not sync the preferences to " + Shown(file_) + ": " +
                  (rc == SQLITE_OK ? std::string("another process holds the log") : Message(db_)));
  return false;
}

}  // namespace engine

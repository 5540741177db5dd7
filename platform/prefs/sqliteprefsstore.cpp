#include "platform/prefs/sqliteprefsstore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class OpenOutcome { Ok, Damaged, Failed };

// Conditions that say nothing about the file itself; moving it aside would be wrong.
bool Transient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT: return true;
    default: return false;
  }
}

std::string Message(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// The database and the files SQLite keeps beside it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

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
  for (int n = 1; n < 10000; ++n) {
    fs::path candidate = WithSuffix(file, ".corrupt-" + std::to_string(n));
    if (AnyExists(candidate)) continue;
    std::error_code ec;
    fs::rename(file, candidate, ec);
    if (ec) return false;
    for (const char* c : kCompanions) {
      fs::path from = WithSuffix(file, c);
      std::error_code cec;
      if (fs::exists(fs::symlink_status(from, cec))) fs::rename(from, WithSuffix(candidate, c), cec);
    }
    moved = candidate;
    return true;
  }
  return false;
}

}  // namespace

void SqlitePrefsStore::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlitePrefsStore::SqlitePrefsStore(fs::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (db_ && HasPending()) Commit();
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
  if (db_) sqlite3_close_v2(db_);
}

std::shared_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& file) {
  auto attempt = [&file](std::string& error, bool& damaged) -> std::shared_ptr<SqlitePrefsStore> {
    damaged = false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, even a failed one.
    std::shared_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, db));
    if (rc != SQLITE_OK) {
      error = Message(db, rc);
      damaged = !Transient(rc) && fs::exists(file);
      return nullptr;
    }
    if (!store->Prepare(error) || !store->Load(error)) {
      damaged = !Transient(sqlite3_errcode(db));
      return nullptr;
    }
    return store;
  };

  std::string error;
  bool damaged = false;
  if (auto store = attempt(error, damaged)) return store;
  if (!damaged) {
    Debug::LogError("could not open the preference store " + file.string() + ": " + error);
    return nullptr;
  }
  fs::path moved;
  if (!MoveAside(file, moved)) {
    Debug::LogError("the preference store " + file.string() + " is unreadable (" + error +
                    ") and could not be moved aside");
    return nullptr;
  }
  Debug::LogError("the preference store " + file.string() + " is unreadable (" + error + "); moved it to " +
                  moved.string() + " and started empty");
  if (auto store = attempt(error, damaged)) return store;
  Debug::LogError("could not create the preference store " + file.string() + ": " + error);
  return nullptr;
}

bool SqlitePrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqlitePrefsStore::Prepare(std::string& error) {
  sqlite3_busy_timeout(db_, 2000);
  // The quick check reads every page, so damage anywhere shows now and not mid-game.
  const char* setup[] = {
      "PRAGMA journal_mode=WAL",
      "PRAGMA synchronous=FULL",
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
  };
  for (const char* sql : setup) {
    if (!Exec(sql)) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  Statement checkOwner(check);
  int rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
    error = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_);
    if (rc == SQLITE_ROW) error = "integrity check: " + error;
    return false;
  }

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
      error = sqlite3_errmsg(db_);
      return false;
    }
    w.into->reset(s);
  }
  return true;
}

bool SqlitePrefsStore::Load(std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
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
    } else if (ok && kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      table_.Set(key, static_cast<float>(sqlite3_column_double(raw, 2)));
    } else if (ok && kind == "float" && type == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      table_.Set(key, std::numeric_limits<float>::quiet_NaN());
    } else if (ok && kind == "string" && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
      table_.Set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(raw, 2))));
    } else {
      ok = false;
    }
    if (!ok) Debug::LogWarning("preference store: skipped a row that is not an int, float or string: \"" + key + "\"");
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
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
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && clearAll_) {
    sqlite3_reset(eraseAll_.get());
    ok = sqlite3_step(eraseAll_.get()) == SQLITE_DONE;
    sqlite3_reset(eraseAll_.get());
  }
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = WriteKey(*it);
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    if (!commitFailing_)
      Debug::LogError("could not save preferences to " + file_.string() + ": " + error + " (will retry)");
    commitFailing_ = true;
    return false;
  }
  if (commitFailing_) Debug::Log("preferences saved to " + file_.string() + " again");
  commitFailing_ = false;
  dirty_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine

/*
 * Answers from an in-memory table until the database opens, then forwards reads and writes to
 * live_. Before that, each write changes table_ and leaves its key in changed_, while clearAll_
 * remembers a full wipe. Commit drives the switch: Reopen replays those records into the new
 * store, and the commit that follows writes them out.
 */
#include "platform/prefs/standinprefsstore.h"

#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/prefs/sqliteprefsstore.h"

namespace engine {

// A retryEvery below 1 becomes 1, because Commit divides by it.
StandInPrefsStore::StandInPrefsStore(std::filesystem::path file, std::shared_ptr<const SqlitePrefsStore> read,
                                     int retryEvery)
    : file_(std::move(file)), readFile_(read != nullptr), retryEvery_(retryEvery > 0 ? retryEvery : 1) {
  if (read) table_ = read->Table();
}

std::optional<PrefValue> StandInPrefsStore::Get(std::string_view key) const {
  return live_ ? live_->Get(key) : table_.Get(key);
}

bool StandInPrefsStore::Has(std::string_view key) const { return live_ ? live_->Has(key) : table_.Has(key); }

void StandInPrefsStore::Set(std::string_view key, PrefValue value) {
  if (live_) return live_->Set(key, std::move(value));
  table_.Set(key, std::move(value));
  changed_.emplace(key);
}

void StandInPrefsStore::Delete(std::string_view key) {
  if (live_) return live_->Delete(key);
  table_.Erase(key);
  changed_.emplace(key);
}

void StandInPrefsStore::DeleteAll() {
  if (live_) return live_->DeleteAll();
  table_.Clear();
  // The wipe covers earlier changes; keys set after it enter changed_ again and are replayed after
  // the clear.
  changed_.clear();
  clearAll_ = true;
}

std::vector<PrefEntry> StandInPrefsStore::All() const { return live_ ? live_->All() : table_.Entries(); }

bool StandInPrefsStore::Persistent() const { return live_ != nullptr; }

bool StandInPrefsStore::Commit() {
  if (live_) return live_->Commit();
  // With retryEvery_ at 120, commits 1 to 119 return false without trying the file, and the 120th
  // tries it.
  if (++commits_ % retryEvery_ != 0 || !Reopen()) return false;
  return live_->Commit();
}

// Changes made on what was read of the file carry over. Changes made without it were
// made on defaults: a key the file holds keeps its stored value.
bool StandInPrefsStore::Reopen() {
  SqlitePrefsStore::OpenError error;
  // The zero wait makes a lock held elsewhere fail at once instead of stalling the caller's
  // commit.
  auto store = SqlitePrefsStore::Open(file_, &error, 0);
  if (!store) return false;
  if (clearAll_) store->DeleteAll();
  int kept = 0;
  for (const std::string& key : changed_) {
    if (!readFile_ && !clearAll_ && store->Has(key)) {
      ++kept;
      continue;
    }
    // A changed key with no value in the table was deleted.
    if (auto v = table_.Get(key)) store->Set(key, std::move(*v));
    else store->Delete(key);
  }
  live_ = std::move(store);
  table_.Clear();
  changed_.clear();
  Debug::LogWarning("the preference store " + EscapeText(file_.string()) +
                    " opened again; this run is saved from now on" +
                    (kept ? "; " + std::to_string(kept) + " values set without it keep their stored ones" : ""));
  return true;
}

bool StandInPrefsStore::Sync() { return live_ && live_->Sync(); }

}  // namespace engine

#pragma once
// Stands in for a preference database that could not be opened for a passing reason
// (an I/O error, a full disk, a lock, a read-only folder). It serves what could be read
// of the file (or nothing) from memory and leaves the file alone; every so many commits
// it tries to open the file again, and once that works it serves from it. Until then
// a commit stores nothing and says so.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/prefsstore.h"
#include "platform/prefs/prefstable.h"

namespace engine {

class SqlitePrefsStore;

class StandInPrefsStore : public PrefsStore {
 public:
  // `read`: the file as a read-only open found it, or null when it could not be read.
  StandInPrefsStore(std::filesystem::path file, std::shared_ptr<const SqlitePrefsStore> read, int retryEvery = 120);

  std::optional<PrefValue> Get(std::string_view key) const override;
  bool Has(std::string_view key) const override;
  void Set(std::string_view key, PrefValue value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  bool Commit() override;
  bool Sync() override;
  std::vector<PrefEntry> All() const override;
  bool Persistent() const override;

 private:
  bool Reopen();

  std::filesystem::path file_;
  bool readFile_;  // the table started from the file's content
  int retryEvery_;
  int commits_ = 0;
  PrefsTable table_;
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
  std::shared_ptr<SqlitePrefsStore> live_;
};

}  // namespace engine

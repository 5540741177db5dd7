#pragma once
// A store that keeps everything in memory: for tests, and the fallback when no
// database is configured or none can be opened.
#include "platform/prefs/prefsstore.h"
#include "platform/prefs/prefstable.h"

namespace engine {

class MemoryPrefsStore : public PrefsStore {
 public:
  std::optional<PrefValue> Get(std::string_view key) const override { return table_.Get(key); }
  bool Has(std::string_view key) const override { return table_.Has(key); }
  void Set(std::string_view key, PrefValue value) override { table_.Set(key, std::move(value)); }
  void Delete(std::string_view key) override { table_.Erase(key); }
  void DeleteAll() override { table_.Clear(); }
  bool Commit() override { return true; }
  std::vector<PrefEntry> All() const override { return table_.Entries(); }

 private:
  PrefsTable table_;
};

}  // namespace engine

#pragma once
// The key-value table both stores keep in memory, sorted by key.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefvalue.h"

namespace engine {

class PrefsTable {
 public:
  std::optional<PrefValue> Get(std::string_view key) const;
  bool Has(std::string_view key) const;
  void Set(std::string_view key, PrefValue value);
  void Erase(std::string_view key);
  void Clear() { values_.clear(); }
  size_t Size() const { return values_.size(); }
  std::vector<PrefEntry> Entries() const;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine

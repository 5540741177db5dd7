/*
 * Looks up, replaces and lists typed values in an ordered map, whose transparent comparison lets a
 * string_view key be searched without building a string.
 */
#include "platform/prefs/prefstable.h"

namespace engine {

std::optional<PrefValue> PrefsTable::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool PrefsTable::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsTable::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  // Only a new key needs an owned string; an existing one takes the new value, even one of another
  // kind.
  if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

void PrefsTable::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::vector<PrefEntry> PrefsTable::Entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_)
    out.push_back({key, std::string(KindName(KindOf(value))), ValueText(value)});
  return out;
}

}  // namespace engine

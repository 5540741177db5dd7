#pragma once
// One stored preference: an int, a float or a string.
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

enum class PrefKind { Int, Float, String };

inline PrefKind KindOf(const PrefValue& v) { return static_cast<PrefKind>(v.index()); }

// The names kept in the store's kind column.
std::string_view KindName(PrefKind kind);

// A value as a person reads it; floats print the shortest text that reads back the same.
std::string ValueText(const PrefValue& v);

// One line of a store listing.
struct PrefEntry {
  std::string key;
  std::string kind;
  std::string value;
  bool operator==(const PrefEntry&) const = default;
};

}  // namespace engine

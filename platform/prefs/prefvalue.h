#pragma once
// One stored preference: an int, a float or a string.
#include <optional>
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

// The text as an int when it is exactly a whole number in range ("500", "-3"), else nothing.
std::optional<int> WholeNumber(std::string_view text);
// The value as an int when it is a whole number in range (4.0, -3.0), else nothing.
std::optional<int> WholeNumber(double value);

// One line of a store listing.
struct PrefEntry {
  std::string key;
  std::string kind;
  std::string value;
  bool operator==(const PrefEntry&) const = default;
};

}  // namespace engine

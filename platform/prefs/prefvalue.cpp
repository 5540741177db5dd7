/*
 * Turns stored values into text, and text or floating-point numbers into ints, giving nothing
 * rather than rounding.
 */
#include "platform/prefs/prefvalue.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string_view KindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "string";
}

std::optional<int> WholeNumber(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first character that does not fit, so "12a" yields 12 with the end short
  // of the text and is refused.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int> WholeNumber(double value) {
  // The NaN test is the negated comparisons.
  if (!(value >= -2147483648.0 && value < 2147483648.0) || std::trunc(value) != value) return std::nullopt;
  // The range check has to come first, since casting an out-of-range double to int is undefined.
  return static_cast<int>(value);
}

std::string ValueText(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, *f);
    return std::string(buf, r.ptr);
  }
  return std::get<std::string>(v);
}

}  // namespace engine

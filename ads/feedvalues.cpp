/*
 * Parses numbers strictly and reports failure through an empty optional or false, so callers can
 * keep their old value.
 */
#include "ads/feedvalues.h"

#include <charconv>
#include <cmath>

namespace FeedValues {

std::optional<int> Int(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 but leaves ptr short
  // of the end and is refused.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> Decimal(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool AppendIntList(std::string_view text, std::vector<int>& out) {
  for (size_t start = 0;;) {
    const size_t sep = text.find('_', start);
    auto item = Int(text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
    // Items before a bad one stay in the list: "5_7_x" appends 5 and 7, then returns false.
    if (!item) return false;
    out.push_back(*item);
    if (sep == std::string_view::npos) return true;
    start = sep + 1;
  }
}

}  // namespace FeedValues

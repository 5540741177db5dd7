/*
 * Converts numbers to and from text with std::from_chars and std::to_chars, which ignore the
 * locale. Both parsers trim blanks, drop one leading plus sign, which from_chars would reject, and
 * return nothing unless the whole remaining text was consumed.
 */
#include "kit/foundations/invarianttext.h"

#include <charconv>
#include <cmath>

namespace QVX::Basics {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

std::optional<int32_t> InvariantText::ParseWholeNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Once the plus is gone, from_chars would accept the minus and read -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;  // "+-5" is no number
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;  // overflow or trailing junk
  return value;
}

std::string InvariantText::WholeNumberToText(int32_t value) {
  // The longest result, -2147483648, takes 11 characters.
  char buffer[16];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::optional<float> InvariantText::ParseDecimal(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars reads "inf" and "nan" as values, so the finite test is what rejects them. For
  // "0x10" it stops after the 0, and the end test fails.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string InvariantText::DecimalToText(float value) {
  // ParseDecimal would refuse the text of an infinity or NaN, so "0" is written instead.
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::string_view InvariantText::StripLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace QVX::Basics

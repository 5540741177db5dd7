#pragma once
// Numbers in kit text files are read and written the same way on every machine,
// whatever the locale: decimal digits, an optional sign, no grouping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QVX::Basics {

class InvariantText {
 public:
  // A 32-bit whole number, optionally signed and surrounded by blanks; nothing else.
  static std::optional<int32_t> ParseWholeNumber(std::string_view text);
  static std::string WholeNumberToText(int32_t value);
  // A finite decimal number ("2", "0.25", "-1.5e-3"), blanks around it allowed; no
  // "nan", "inf", hex or locale marks. Written in the shortest text that reads back
  // as exactly the same float.
  static std::optional<float> ParseDecimal(std::string_view text);
  static std::string DecimalToText(float value);
  // Drops a trailing carriage return left by files written with CR LF line ends.
  static std::string_view StripLineEnd(std::string_view line);
};

}  // namespace QVX::Basics

/*
 * Pins down how whole numbers are read and written as text independently of the locale: input that
 * is not entirely a 32-bit decimal number yields no value rather than a partial one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "kit/foundations/invarianttext.h"

using QVX::Basics::InvariantText;

struct WholeNumberCase {
  const char* text;
  std::optional<int32_t> expected;
};

TEST(InvariantText, ParsesOnlyPlainDecimalWholeNumbers) {
  // Blanks are dropped around the number but not inside it, and at most one sign is accepted. The
  // smallest value is valid although its magnitude, 2147483648, is too large without the minus.
  const WholeNumberCase cases[] = {
      {"42", 42},
      {"0", 0},
      {" 7 ", 7},
      {"\t-5\r", -5},
      {"+3", 3},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"2147483648", std::nullopt},   // out of 32-bit range
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1.5", std::nullopt},
      {"1,000", std::nullopt},        // no group separators, whatever the locale
      {"1 000", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"+", std::nullopt},
      {"\xd9\xa1\xd9\xa2", std::nullopt},  // digits of another script
  };
  for (const auto& c : cases) EXPECT_EQ(InvariantText::ParseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(InvariantText, WritesPlainDecimal) {
  EXPECT_EQ(InvariantText::WholeNumberToText(0), "0");
  EXPECT_EQ(InvariantText::WholeNumberToText(-1), "-1");
  EXPECT_EQ(InvariantText::WholeNumberToText(1234567), "1234567");
  // The smallest value has no positive counterpart in 32 bits, so it cannot be written by negating
  // it first.
  EXPECT_EQ(InvariantText::WholeNumberToText(INT32_MIN), "-2147483648");
}

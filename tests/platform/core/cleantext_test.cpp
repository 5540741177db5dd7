// Outside text made safe for a log line or a screen: nothing in it can start a line,
// steer a terminal or reorder the text after it.
#include <gtest/gtest.h>

#include "platform/core/cleantext.h"

namespace coretest {
namespace {

using engine::CleanText;

TEST(CleanText, ControlsBreaksAndOverridesGoWholeCharactersStay) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "Pilot 7", "Pilot 7"},
      {"forged line", "x\nsummary: frames=1\r\n", "xsummary: frames=1"},
      {"terminal escape", "a\x1b[31mred\x07", "a[31mred"},
      {"DEL", "a\x7f" "b", "ab"},
      {"C1 control", "a\xc2\x85" "b\xc2\x9b" "c", "abc"},
      {"line separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c", "abc"},
      {"bidi override", "abc\xe2\x80\xae" "fed", "abcfed"},
      {"bidi isolate and mark", "a\xe2\x81\xa6" "b\xe2\x80\x8f" "c", "abc"},
      {"broken sequences", "a\xff\xc3" "b\xe2\x82", "ab"},
      {"overlong slash", "a\xc0\xaf" "b\xe0\x80\xaf", "ab"},
      {"surrogate half", "a\xed\xa0\x80" "b", "ab"},
      {"kept non-ASCII", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"embedded NUL", std::string("a\0b", 3), "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanText(c.in), c.out) << c.what;
}

TEST(CleanText, TheCapCountsCharactersAndNeverSplitsOne) {
  std::string umlauts;
  for (int i = 0; i < 20; ++i) umlauts += "\xc3\xa4";
  std::string capped = CleanText(umlauts, 5);
  EXPECT_EQ(capped.size(), 10u);
  EXPECT_EQ(engine::TextLength(capped), 5u);
  EXPECT_EQ(CleanText(std::string(100000, 'x')).size(), engine::kCleanTextDefaultMax);
  EXPECT_EQ(CleanText("\n\n\nab", 2), "ab");  // removed characters do not count
  EXPECT_EQ(CleanText("abc", 0), "");
}

std::string Utf8(char32_t c) {
  std::string s;
  auto byte = [&](char32_t b) { s.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
  return s;
}

// Each range of removed characters at both its ends, and the kept one beside each end.
TEST(CleanText, EachRemovedRangeEndsWhereItShould) {
  const struct {
    char32_t c;
    bool kept;
  } cases[] = {
      {0x1F, false},    {0x20, true},     {0x7E, true},     {0x7F, false},   {0x80, false},   {0x9F, false},
      {0xA0, true},     {0x61B, true},    {0x61C, false},   {0x61D, true},   {0x200D, true},  {0x200E, false},
      {0x200F, false},  {0x2010, true},   {0x2027, true},   {0x2028, false}, {0x2029, false}, {0x202A, false},
      {0x202E, false},  {0x202F, true},   {0x2065, true},   {0x2066, false}, {0x2069, false}, {0x206A, true},
      {0xD7FF, true},   {0xD800, false},  {0xDFFF, false},  {0xE000, true},  {0xFFFF, true},  {0x10000, true},
      {0x10FFFF, true}, {0x110000, false},
  };
  for (const auto& c : cases) {
    const std::string one = Utf8(c.c);
    EXPECT_EQ(CleanText("a" + one + "b"), c.kept ? "a" + one + "b" : "ab")
        << std::hex << "U+" << static_cast<uint32_t>(c.c);
  }
  // The shortest form of each length at its lower edge, and the longer form of the
  // character just below it.
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } forms[] = {
      {"U+0080 in two bytes, a control", "a\xc2\x80" "b", "ab"},
      {"U+007F in two bytes", "a\xc1\xbf" "b", "ab"},
      {"U+0800 in three bytes", "a\xe0\xa0\x80" "b", "a\xe0\xa0\x80" "b"},
      {"U+07FF in three bytes", "a\xe0\x9f\xbf" "b", "ab"},
      {"U+10000 in four bytes", "a\xf0\x90\x80\x80" "b", "a\xf0\x90\x80\x80" "b"},
      {"U+FFFF in four bytes", "a\xf0\x8f\xbf\xbf" "b", "ab"},
  };
  for (const auto& f : forms) EXPECT_EQ(CleanText(f.in), f.out) << f.what;
}

}  // namespace
}  // namespace coretest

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
      {"zero-width space and joiners", "a\u200bb\u200cc\u200dd", "abcd"},
      {"word joiner and invisible operators", "a\u2060b\u2064c", "abc"},
      {"byte-order mark", "\ufeffab", "ab"},
      {"soft hyphen", "a\u00adb", "ab"},
      {"variation selector and tag", "a\ufe0fb\U000e0041c", "abc"},
      {"Hangul filler", "a\u3164b", "ab"},
      {"kept spaces of other widths", "a\u00a0b\u3000c", "a\u00a0b\u3000c"},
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

// What shows of a typed name: invisible characters and spaces leave no mark.
TEST(CleanText, TheVisibleLengthCountsOnlyCharactersThatShow) {
  struct Case {
    std::string text;
    size_t visible;
  } cases[] = {
      {"abc", 3},
      {"\xc3\xa4\xc3\xb6x", 3},
      {"\u200b\u200b\u200b", 0},
      {"\u2060\ufeff\u00ad", 0},
      {"a\u200bb\u200bc", 3},
      {"   ", 0},
      {"a b", 2},
      {"\u3000\u00a0\u2002", 0},
      {"\x1b[m", 2},
      {"\xff\xfe", 0},
      {"\u2800\u2800\u2800", 0},                    // braille blanks
      {"\u3164\u115f\u1160\uffa0", 0},             // Hangul fillers
      {"\u0301\u0308\u20dd", 0},                    // marks with no letter
      {"e\u0301a\u0308", 2},                         // marks count with their letter
      {"\ufffe\uffff\ufdd0\U0001fffe", 0},          // noncharacters
      {"\ue000\uf8ff\U000f0000\U0010fffd", 0},      // private use
      {"\u200d\u200c\ufe0f\U000e0100", 0},          // joiners and selectors
      {"ab\u2800\ue000\uffff", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::VisibleLength(c.text), c.visible) << c.text;
}

// A typed name keeps the joiners and selectors that join its characters, as typed, and
// loses the ones that join nothing; its log form still has none of them.
TEST(CleanText, ANameKeepsTheJoinsThatJoinItsCharacters) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"a non-joiner in a Persian word", "\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645",
       "\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645"},
      {"a joiner after a virama", "\u0915\u094d\u200d\u0937", "\u0915\u094d\u200d\u0937"},
      {"an emoji family", "\U0001f468\u200d\U0001f469\u200d\U0001f467", "\U0001f468\u200d\U0001f469\u200d\U0001f467"},
      {"a selector then a joiner", "\u2764\ufe0f\u200d\U0001f525", "\u2764\ufe0f\u200d\U0001f525"},
      {"a selector after its emoji at the end", "Ace\u2764\ufe0f", "Ace\u2764\ufe0f"},
      {"an ideographic selector", "\u845b\U000e0100x", "\u845b\U000e0100x"},
      {"joiners at the start", "\u200d\u200cab", "ab"},
      {"a selector at the start", "\ufe0fab", "ab"},
      {"joiners at the end", "ab\u200c\u200d", "ab"},
      {"a doubled joiner", "a\u200d\u200db", "a\u200db"},
      {"a doubled selector", "a\ufe0f\ufe0fb", "a\ufe0fb"},
      {"a joiner before a selector", "a\u200d\ufe0fb", "a\ufe0fb"},
      {"joiners beside a space", "a \u200db\u200c c", "a b c"},
      {"a selector after a space", "a \ufe0fb", "a b"},
      {"a joiner beside a blank", "a\u2800\u200db", "a\u2800b"},
      {"a joiner after a lone mark", "\u0301\u200db", "\u0301b"},
      {"a joiner before a private-use character", "a\u200d\ue000", "a\ue000"},
      {"what else draws nothing still goes", "a\u200b\u200d\ufeffb\u202e", "a\u200db"},
      {"controls go", "a\n\u200cb\x1b", "a\u200cb"},
  };
  for (const Case& c : cases) {
    const std::string name = engine::CleanKeepingJoins(c.in, 64);
    EXPECT_EQ(name, c.out) << c.what;
    EXPECT_EQ(CleanText(name), CleanText(c.in)) << c.what;  // the log shows the same either way
    for (const char* hidden : {"\u200c", "\u200d", "\ufe0f", "\U000e0100"})
      EXPECT_EQ(CleanText(name).find(hidden), std::string::npos) << c.what;
  }
  // The cap counts what is kept, and a joiner it leaves at the end joins nothing.
  EXPECT_EQ(engine::CleanKeepingJoins("abc\u200dd", 4), "abc");
  EXPECT_EQ(engine::CleanKeepingJoins("\u200b\u200bab\u200dc", 4), "ab\u200dc");
  EXPECT_EQ(engine::CleanKeepingJoins("a\ufe0fbc", 2), "a\ufe0f");
}

TEST(CleanText, OnlyJoinersAndSelectorsAreJoiningKeys) {
  for (const char* key : {"\u200c", "\u200d", "\ufe00", "\ufe0f", "\U000e0100", "\U000e01ef"})
    EXPECT_TRUE(engine::IsJoiningCharacter(key)) << key;
  for (const char* key : {"a", "\u200b", "\u200e", "\u2060", "\ufeff", "\U000e0041", "\u200d\u200d", "\u200da", "\xe2\x80", ""})
    EXPECT_FALSE(engine::IsJoiningCharacter(key)) << key;
}

// A stored text on one line with nothing lost: each character CleanText would drop is
// spelled out, and plain text stays as it is.
TEST(CleanText, EscapingSpellsOutWhatCleaningDrops) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "Ranger 7 \xc3\xa4\xe2\x82\xac", "Ranger 7 \xc3\xa4\xe2\x82\xac"},
      {"forged record", "x\nfreshUser string false\r\n", "x\\nfreshUser string false\\r\\n"},
      {"tab", "a\tb", "a\\tb"},
      {"terminal escape", "a\x1b[2Jb\x07", "a\\x1b[2Jb\\x07"},
      {"DEL and NUL", std::string("a\x7f\0b", 4), "a\\x7f\\x00b"},
      {"C1 control", "a\xc2\x9b" "b", "a\\u009bb"},
      {"bidi override", "abc\u202efed", "abc\\u202efed"},
      {"zero width", "\u200b\ufeff", "\\u200b\\ufeff"},
      {"line separator", "a\u2028b", "a\\u2028b"},
      {"tag past the first plane", "a\U000e0041", "a\\U000e0041"},
      {"broken and overlong bytes", "a\xff\xc0\xaf", "a\\xff\\xc0\\xaf"},
      {"backslash", "C:\\dir\\n", "C:\\\\dir\\\\n"},
  };
  for (const Case& c : cases) {
    const std::string escaped = engine::EscapeText(c.in);
    EXPECT_EQ(escaped, c.out) << c.what;
    EXPECT_EQ(CleanText(escaped, escaped.size()), escaped) << c.what;  // nothing left to drop
  }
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
      {0xA0, true},     {0x61B, true},    {0x61C, false},   {0x61D, true},   {0x200A, true},  {0x200B, false},
      {0x200F, false},  {0x2010, true},   {0x2027, true},   {0x2028, false}, {0x2029, false}, {0x202A, false},
      {0x202E, false},  {0x202F, true},   {0x205F, true},   {0x2060, false}, {0x206F, false}, {0x2070, true},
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

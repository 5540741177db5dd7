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

}  // namespace
}  // namespace coretest

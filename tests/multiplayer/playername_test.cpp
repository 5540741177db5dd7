#include "multiplayer/playername.h"

#include <gtest/gtest.h>

namespace multiplayertest {
namespace {

TEST(PlayerName, ControlCharactersGoAndTheLengthIsCappedInCharacters) {
  struct Case {
    const char* typed;
    const char* clean;
  } cases[] = {
      {"anna", "anna"},
      {"an\tna\n", "anna"},
      {"a\x7f" "b\x1b[31m", "ab[31m"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
      {"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"
       "\xc3\xa4\xc3\xa4\xc3\xa4",
       "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"
       "\xc3\xa4\xc3\xa4"},                       // 17 two-byte characters: 16 stay, none split
      {"a\xc2\x85" "b", "ab"},                     // a C1 control character
      {"a\xff\xc3" "b", "ab"},                     // broken sequences
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(playername::Clean(c.typed), c.clean) << c.typed;
  EXPECT_EQ(playername::Length("\xc3\xa4x"), 2u);
}

// Characters that draw nothing are not stored and do not count towards the minimum.
TEST(PlayerName, InvisibleCharactersAreDroppedAndDoNotCount) {
  struct Case {
    const char* what;
    const char* typed;
    const char* clean;
    size_t length;
  } cases[] = {
      {"three zero-width spaces", "\u200b\u200b\u200b", "", 0},
      {"word joiner", "\u2060\u2060\u2060\u2060", "", 0},
      {"byte-order marks", "\ufeff\ufeff\ufeff", "", 0},
      {"marks and overrides", "\u200e\u200f\u202a\u202e\u2066\u2069", "", 0},
      {"invisible operators", "\u2061\u2062\u2063\u2064", "", 0},
      {"soft hyphens", "\u00ad\u00ad\u00ad", "", 0},
      {"two letters padded", "a\u200bb\u200c\u200d\ufeff", "ab", 2},
      {"spaces only", "   ", "   ", 0},
      {"two letters and a space", "a b", "a b", 2},
      {"enough letters among them", "R\u200ba\u2060n\ufeffger", "Ranger", 6},
      {"three letters", "abc", "abc", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(playername::Clean(c.typed), c.clean) << c.what;
    EXPECT_EQ(playername::Length(c.typed), c.length) << c.what;
  }
  // Invisible characters do not take the places of the cap either.
  EXPECT_EQ(playername::Clean("\u200b\u200b\u200b\u200b\u200b\u200b" "abcdefghijklmnopqrst"), "abcdefghijklmnop");
}

}  // namespace
}  // namespace multiplayertest

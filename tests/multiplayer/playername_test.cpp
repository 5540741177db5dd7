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

// A name must draw three characters: blanks, marks with no letter, noncharacters and
// private-use characters draw nothing of their own. Joiners and selectors inside a name
// stay as typed; at its edges they go.
TEST(PlayerName, OnlyCharactersThatDrawCountAndJoinsInsideANameStay) {
  struct Case {
    const char* what;
    std::string typed;
    std::string clean;
    size_t length;
  } cases[] = {
      {"braille blanks", "\u2800\u2800\u2800", "\u2800\u2800\u2800", 0},
      {"Hangul fillers", "\u3164\u115f\u1160\uffa0", "", 0},
      {"marks with no letter", "\u0301\u0302\u0303\u20dd", "\u0301\u0302\u0303\u20dd", 0},
      {"marks on two letters", "e\u0301\u0302a\u0303", "e\u0301\u0302a\u0303", 2},
      {"noncharacters and private use", "\ufffe\uffff\ue000", "\ufffe\uffff\ue000", 0},
      {"far noncharacters and private use", "\U0010ffff\ufdd0\U000f0001", "\U0010ffff\ufdd0\U000f0001", 0},
      {"two letters among blanks", "a\u2800\ue000\u00adb", "a\u2800\ue000b", 2},
      {"a Persian name keeps its non-joiner", "\u0645\u06cc\u200c\u0631\u0627", "\u0645\u06cc\u200c\u0631\u0627", 4},
      {"an emoji keeps its presentation", "Ace\u2764\ufe0f", "Ace\u2764\ufe0f", 4},
      {"joiners at the edges go", "\u200dAce\u200c", "Ace", 3},
      {"a selector at the start goes", "\ufe0fAce", "Ace", 3},
      {"joiners beside spaces go", "A \u200dc\u200c e", "A c e", 3},
      // The count is taken on the cleaned name: the cap leaves two letters of the five.
      {"letters past the cap", "              abcde", "              ab", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(playername::Clean(c.typed), c.clean) << c.what;
    EXPECT_EQ(playername::Length(c.typed), c.length) << c.what;
  }
}

}  // namespace
}  // namespace multiplayertest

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

}  // namespace
}  // namespace multiplayertest

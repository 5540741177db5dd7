#pragma once
// A name a player typed, made safe to become a nickname, an object name or part of a
// room name: control, format and other invisible characters go and the length is capped;
// zero-width joiners and variation selectors stay where they join the name's characters.
// A log line or an object name takes the name through engine::CleanText, without them.
#include <cstddef>
#include <string>
#include <string_view>

namespace playername {

inline constexpr size_t kMaxLength = 16;  // characters, not bytes

std::string Clean(std::string_view typed);
// A nickname from the room as a name tag shows it: cleaned, keeping the master's mark.
std::string AsShown(std::string_view nickName);

inline constexpr std::string_view kMasterMark = " _M";
// Characters of `text` that would draw once it is cleaned: invisible characters, spaces,
// blanks, combining marks (they count with their letter), noncharacters and private-use
// characters do not, so a name of them alone never reaches a minimum.
size_t Length(std::string_view text);

}  // namespace playername

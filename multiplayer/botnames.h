#pragma once
// The display names of the room's bots: the built-in list and the names service's
// answer, a JSON array of objects with a "name" each. Every name is cleaned as a log
// line is and capped as a player name is, since it becomes an object name, a tag, a
// toast (a log line without the overlay) and instantiation data.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace botnames {

inline constexpr const char* kQuery = "api/?amount=20";
inline constexpr size_t kMaxAnswerBytes = 64u << 10;  // the download stops beyond it

std::vector<std::string> BuiltIn();
// The names of an answer in its order; an object with no "name" text gives an empty
// name (its bot is called "."). Nothing when the answer is not such an array or holds
// no object at all.
std::optional<std::vector<std::string>> FromAnswer(std::string_view body);

// A bot's display name: the list entry, cleaned, then the point that marks a bot.
std::string DisplayName(std::string_view listed);
// The display name carried by a bot's instantiation data, cleaned again: it comes
// from another client.
std::string FromData(std::string_view data);

}  // namespace botnames

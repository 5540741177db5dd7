#include "multiplayer/botnames.h"

#include <nlohmann/json.hpp>

#include "multiplayer/playername.h"
#include "platform/core/cleantext.h"

namespace botnames {
namespace {

// A bot's name comes from a feed or a peer and ends up in object names, toasts and log
// lines: it is cleaned as a log line is, without the joiners a typed name keeps.
std::string Cleaned(std::string_view name) { return engine::CleanText(name, playername::kMaxLength); }

}  // namespace

std::vector<std::string> BuiltIn() {
  return {"Raptor", "Vex", "Nomad", "Kilo", "Ghost7", "Blaze", "Dune", "Hex",
          "Mako", "Orbit", "Zed", "Talon", "Rook", "Ember", "Viper", "Jinx"};
}

std::optional<std::vector<std::string>> FromAnswer(std::string_view body) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_array()) return std::nullopt;
  std::vector<std::string> names;
  for (const nlohmann::json& piece : answer) {
    if (!piece.is_object()) continue;
    auto name = piece.find("name");
    names.push_back(name != piece.end() && name->is_string() ? Cleaned(name->get_ref<const std::string&>())
                                                             : std::string());
  }
  if (names.empty()) return std::nullopt;  // no entry at all: the list in use stays
  return names;
}

std::string DisplayName(std::string_view listed) { return Cleaned(listed) + "."; }

std::string FromData(std::string_view data) {
  if (!data.empty() && data.back() == '.') return DisplayName(data.substr(0, data.size() - 1));
  return Cleaned(data);
}

}  // namespace botnames

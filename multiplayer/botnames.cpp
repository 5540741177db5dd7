#include "multiplayer/botnames.h"

#include <nlohmann/json.hpp>

#include "multiplayer/playername.h"

namespace botnames {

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
    names.push_back(name != piece.end() && name->is_string() ? playername::Clean(name->get_ref<const std::string&>())
                                                             : std::string());
  }
  if (names.empty()) return std::nullopt;  // no entry at all: the list in use stays
  return names;
}

std::string DisplayName(std::string_view listed) { return playername::Clean(listed) + "."; }

std::string FromData(std::string_view data) {
  if (!data.empty() && data.back() == '.') return DisplayName(data.substr(0, data.size() - 1));
  return playername::Clean(data);
}

}  // namespace botnames

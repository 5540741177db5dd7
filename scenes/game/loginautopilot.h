#pragma once
// A player on the login scene's name page: types a name and presses Connect; the lobby
// join then takes the game on to the menu. When Connect has not got there after a while
// (offline, no rooms service), the player goes on to the menu by its button.
#include <optional>
#include <string>

namespace scenes {

// The button to press now ("" to wait); none while no login page is open.
std::optional<std::string> LoginPageClick();

}  // namespace scenes

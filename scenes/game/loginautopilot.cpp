/*
 * Picks the login page's next press from two remembered values: the page on which Connect was
 * pressed, and when. Before that press the name entry decides, or the menu button if the entry
 * isn't shown. After it the answer is "" for 15 seconds, then the menu button.
 */
#include "scenes/game/loginautopilot.h"

#include "multiplayer/loginpage.h"
#include "multiplayer/photonmanager.h"
#include "scenes/menu/menuautopilot.h"
#include "scenes/menu/onlineautopilot.h"

using namespace engine;

namespace scenes {

namespace {

constexpr double kConnectChance = 15.0;  // seconds Connect gets before the player goes on without it
constexpr const char* kToMenuButton = "ToMenuBtn";

Handle<LoginPage> pressedOn;  // the page on which Connect was pressed
double connectPressedAt = 0.0;

}  // namespace

std::optional<std::string> LoginPageClick() {
  LoginPage* page = LoginPage::mee.Get();
  if (!page || !page->IsOpen()) return std::nullopt;
  Photonmanager* connection = Photonmanager::mee.Get();
  if (pressedOn != page) {
    if (!connection || !IsShown(connection->Init_obj)) return ReadyButton(kToMenuButton);
    std::string press = NameEntryClick(*connection);
    if (press == "ConectButton") {
      pressedOn = page;
      connectPressedAt = Time::UnscaledTime();
    }
    return press;
  }
  // Pressed at 40.0, this waits until 55.0. Unscaled time keeps the wait going when the game's
  // time scale is 0.
  if (Time::UnscaledTime() - connectPressedAt < kConnectChance) return std::string();
  return ReadyButton(kToMenuButton);
}

}  // namespace scenes

#include "scenes/menu/onlineautopilot.h"

#include "menus/allpages.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/photonmanager.h"
#include "platform/ui/fieldtyper.h"
#include "platform/ui/inputfield.h"
#include "scenes/menu/menuautopilot.h"

using namespace engine;

namespace scenes {

namespace {

constexpr const char* kAutopilotName = "Pilot";

constexpr double kConnectPatience = 5.0;  // seconds before pressing connect again

int world = 0;
Handle<Vkt_RoomSelection> chosenOn;  // the page visit on which a world was pressed
// One name entry's typing and presses; another manager (a later run) starts afresh.
Handle<Photonmanager> entryOf;
double connectPressedAt = -1.0e9;
FieldTyper nameTyping;
double nameTappedAt = -1.0e9;

bool Showing(const Component* page) { return page && page->GetGameObject().ActiveInHierarchy(); }

}  // namespace

void SetAutopilotWorld(int w) { world = w; }

int AutopilotWorld() { return world; }

std::string NameEntryClick(Photonmanager& connection) {
  if (entryOf != &connection) {
    entryOf = &connection;
    nameTyping = FieldTyper();
    connectPressedAt = nameTappedAt = -1.0e9;
  }
  // The name is typed as a player would, a key a frame; the button wakes at its third.
  if (nameTyping.Typing()) {
    nameTyping.TypeNext();
    return std::string();
  }
  InputField* field = connection.NameInput.Get();
  if (field && field->GetText().empty()) {
    if (Time::UnscaledTime() - nameTappedAt >= kConnectPatience) {
      nameTappedAt = Time::UnscaledTime();
      nameTyping.Begin(field->Name(), kAutopilotName);
    }
    return std::string();
  }
  // Pressed once, then given time (offline the game retries by itself).
  if (Time::UnscaledTime() - connectPressedAt < kConnectPatience) return std::string();
  std::string press = ReadyButton("ConectButton");
  if (!press.empty()) connectPressedAt = Time::UnscaledTime();
  return press;
}

std::optional<std::string> OnlineMenuClick() {
  if (world <= 0) return std::nullopt;
  if (Photonmanager* connection = Photonmanager::mee.Get(); connection && IsShown(connection->Init_obj))
    return NameEntryClick(*connection);
  Allpages* pages = Allpages::mee.Get();
  if (pages && IsShown(pages->MultiplayerPage)) {
    Vkt_RoomSelection* page = Vkt_RoomSelection::mee.Get();
    if (!page || page->IsInvoking("OpenWorld") || chosenOn == page) return std::string();
    std::string press = ReadyButton("World_" + std::to_string(world));
    if (!press.empty()) chosenOn = page;
    return press;
  }
  if (Showing(Upgradepage::Obj.Get())) return ReadyButton("GunPlayBtn");
  if (Showing(Characterselection::mee.Get())) return ReadyButton("CharGunsBtn");
  if (Showing(Menupage::Obj.Get())) return ReadyButton("OnlineBtn");
  return std::nullopt;
}

}  // namespace scenes

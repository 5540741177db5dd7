#include "scenes/menu/onlineautopilot.h"

#include <memory>
#include <string_view>

#include "menus/allpages.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/photonmanager.h"
#include "platform/input/inputsystem.h"
#include "platform/services/device.h"
#include "platform/services/deviceprovider.h"
#include "platform/services/scriptedwebviewbridge.h"
#include "platform/services/services.h"
#include "platform/ui/fieldtyper.h"
#include "platform/ui/inputfield.h"
#include "scenes/menu/menuautopilot.h"

using namespace engine;

namespace scenes {

namespace {

constexpr const char* kAutopilotName = "Pilot";

constexpr double kConnectPatience = 5.0;  // seconds before pressing connect again
constexpr double kWorldAnswer = 3.0;      // seconds a pressed world has to start opening
constexpr size_t kOfflineTries = 3;       // network-error toasts on the road before the player gives up
constexpr const char* kExitYesButton = "YesBtn";

int world = 0;
Handle<Vkt_RoomSelection> chosenOn;  // the page visit on which a world was pressed
double chosenAt = 0.0;
size_t refusalsBefore = 0;  // "no coins" toasts seen before that press
bool givenUp = false;       // the road cannot go on: back to the menu
// No network: the connect screens have no way back, so the app is closed by the back
// key and the exit popup's Yes. The toasts seen before the road began, and the quits
// the device was asked for before the back key.
bool onRoad = false;
size_t networkErrorsBefore = 0;
bool closing = false;
int quitsBefore = 0;
// One name entry's typing and presses; another manager (a later run) starts afresh.
Handle<Photonmanager> entryOf;
double connectPressedAt = -1.0e9;
FieldTyper nameTyping;
double nameTappedAt = -1.0e9;

bool Showing(const Component* page) { return page && page->GetGameObject().ActiveInHierarchy(); }

// How often the device has shown this toast, as a player reads it off the screen; the
// runner's stand-in for the device keeps what it was asked to show.
size_t ToastsSaying(std::string_view text) {
  const auto device = std::dynamic_pointer_cast<ScriptedWebViewBridge>(Services::WebView());
  if (!device) return 0;
  size_t n = 0;
  for (const BridgeCall& call : device->Calls())
    n += call.method == "ShowToastMessage" && !call.args.empty() && call.args[0] == text ? 1 : 0;
  return n;
}

// Past a few network errors on the road: the back key, then Yes on the popup it opens.
std::string CloseTheApp() {
  InputState& keys = Engine::Current().Service<InputSystem>().State();
  if (!closing) {
    Debug::Log("autopilot: no network after " + std::to_string(kOfflineTries) +
               " tries; home by the back key and the exit popup's Yes, where the run ends");
    closing = true;
    quitsBefore = Services::Device()->QuitCount();
    keys.SetKey(KeyCode::Escape, true);
    return std::string();
  }
  keys.SetKey(KeyCode::Escape, false);  // a press of one frame
  return ReadyButton(kExitYesButton);
}

void GiveUp(const std::string& why) {
  if (!givenUp) Debug::Log("autopilot: " + why + ": back to the menu, where the run ends");
  givenUp = true;
}

// After a world was pressed on this page: the refusal's toast, or no answer at all, ends the road.
void AwaitWorld(const Vkt_RoomSelection& page) {
  const int cash = Vkt_RoomSelection::CheckCash();
  const size_t i = static_cast<size_t>(world - 1);
  const std::string fee = i < page.Roomprices.size() ? std::to_string(page.Roomprices[i]) : "unknown";
  const std::string what = "world " + std::to_string(world) + "'s fee is " + fee + " and the cash " + std::to_string(cash);
  if (ToastsSaying(Vkt_RoomSelection::kNoCoins) > refusalsBefore)
    GiveUp(what + " (\"" + Vkt_RoomSelection::kNoCoins + "\")");
  else if (Time::UnscaledTime() - chosenAt >= kWorldAnswer)
    GiveUp(what + "; the world did not open");
}

}  // namespace

void SetAutopilotWorld(int w) {
  world = w;
  chosenOn = nullptr;
  givenUp = false;
  onRoad = closing = false;
}

bool OnlineRoadGivenUp() {
  if (world <= 0) return false;
  return (givenUp && MainMenuShown()) || (closing && Services::Device()->QuitCount() > quitsBefore);
}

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
  // The phone shows no network, and the game has said so a few times.
  if (closing || (onRoad && Device::InternetReachability() == NetworkReachability::NotReachable &&
                  ToastsSaying(Photonmanager::kNetworkError) >= networkErrorsBefore + kOfflineTries))
    return CloseTheApp();
  Allpages* pages = Allpages::mee.Get();
  const bool worldPage = pages && IsShown(pages->MultiplayerPage);
  if (givenUp) {  // out by the way in, each page by its back button
    if (worldPage) return ReadyButton("WorldBackBtn");
    if (Showing(Upgradepage::Obj.Get())) return ReadyButton("GunBackBtn");
    if (Showing(Characterselection::mee.Get())) return ReadyButton("CharBackBtn");
    return std::string();
  }
  if (Photonmanager* connection = Photonmanager::mee.Get(); connection && IsShown(connection->Init_obj))
    return NameEntryClick(*connection);
  if (worldPage) {
    Vkt_RoomSelection* page = Vkt_RoomSelection::mee.Get();
    if (!page || page->IsInvoking("OpenWorld")) return std::string();
    if (chosenOn == page) {
      AwaitWorld(*page);
      return std::string();
    }
    std::string press = ReadyButton("World_" + std::to_string(world));
    if (!press.empty()) {
      chosenOn = page;
      chosenAt = Time::UnscaledTime();
      refusalsBefore = ToastsSaying(Vkt_RoomSelection::kNoCoins);
    }
    return press;
  }
  if (Showing(Upgradepage::Obj.Get())) return ReadyButton("GunPlayBtn");
  if (Showing(Characterselection::mee.Get())) return ReadyButton("CharGunsBtn");
  if (Showing(Menupage::Obj.Get())) {
    std::string press = ReadyButton("OnlineBtn");
    if (!press.empty() && !onRoad) {
      onRoad = true;
      networkErrorsBefore = ToastsSaying(Photonmanager::kNetworkError);
    }
    return press;
  }
  return std::nullopt;
}

}  // namespace scenes

/*
 * Builds the connection manager together with its own name entry screen, which holds two panels:
 * one to type a name and connect, the other a waiting message. The canvas hangs under the
 * manager's object, so the two share one lifetime. The manager receives the screen, panels, field
 * and button as references, and the screen is left hidden.
 */
#include "multiplayer/photonmanager.h"
#include "multiplayer/playername.h"
#include "platform/ui/inputfield.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"

using namespace engine;

namespace scenes::menu {

namespace {

constexpr int kNameEntrySorting = 55;  // over the menu and every scene's loading overlay (it outlives them)
const Color kScreenColour{0.05f, 0.05f, 0.1f, 1.0f};

}  // namespace

Photonmanager* BuildConnectionManager() {
  GameObject* root = GameObject::Create("Photonmanager");
  auto* manager = root->AddComponent<Photonmanager>();
  Canvas* canvas = ui::MakeCanvas("NameEntryCanvas", kNameEntrySorting, &root->GetTransform());
  GameObject* screen = ui::MakeStretch("Init_obj", &canvas->GetTransform());
  ui::MakeImage(*screen, kScreenColour, true);
  Transform* s = &screen->GetTransform();

  GameObject* entry = ui::MakeStretch("NameEntry", s);
  Transform* e = &entry->GetTransform();
  ui::MakeText("NameTitle", e, "Your name", {600, 70}, {0, 200});
  GameObject* fieldObject = ui::MakeRect("NameInput", e, {600, 90}, {0, 60});
  ui::MakeImage(*fieldObject, Color::White(), true);
  auto* field = fieldObject->AddComponent<InputField>();
  // The field stops at the same length limit the name code declares, so the two cannot drift
  // apart.
  field->SetCharacterLimit(static_cast<int>(playername::kMaxLength));
  Button* connect = ui::MakeButton("ConectButton", e, "Connect", {300, 100}, {0, -100});
  // Starts locked, as the field is still empty; the manager gets the button below.
  connect->SetInteractable(false);
  Bind(connect, manager, &Photonmanager::ConnectToPhoton);

  GameObject* returning = ui::MakeStretch("Returning", s);
  ui::MakeText("ConnectingText", &returning->GetTransform(), "Connecting...", {600, 70}, {0, 0});

  manager->Init_obj = screen;
  // Order matters to whoever indexes this list: 0 is the entry panel, 1 the connecting message.
  manager->LoginObj = {entry, returning};
  manager->NameInput = field;
  manager->ConectButton = connect;
  screen->SetActive(false);
  return manager;
}

}  // namespace scenes::menu

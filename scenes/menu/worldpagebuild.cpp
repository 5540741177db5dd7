/*
 * Builds the page of online worlds from the shared world table: a price, a prize and a button for
 * each entry, all driven by one component. The page is returned switched off.
 */
#include <string>

#include "menus/vkt_roomselection.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"
#include "scenes/menu/menuvalues.h"

using namespace engine;

namespace scenes::menu {

namespace {

const Color kPageColour{0.08f, 0.12f, 0.2f, 1.0f};

}  // namespace

Vkt_RoomSelection* BuildWorldPage(Transform* canvas) {
  GameObject* page = MakePage("MultiplayerPage", canvas, kPageColour);
  auto* worlds = page->AddComponent<Vkt_RoomSelection>();
  Transform* t = &page->GetTransform();
  ui::MakeText("WorldTitle", t, "Choose a world", {600, 70}, {0, 300});
  worlds->Availablecahtext = ui::MakeText("WorldCashText", t, "0", {240, 60}, {400, 300});
  for (size_t i = 0; i < kWorlds.size(); ++i) {
    // Worlds are numbered from 1 while the two lists start at 0, so World_1 sends 1 and its fee
    // and prize are at index 0.
    const int world = static_cast<int>(i) + 1;
    worlds->Roomprices.push_back(kWorlds[i].fee);
    worlds->REWARDCash.push_back(kWorlds[i].prize);
    const std::string label = "World " + std::to_string(world) + " - fee " + std::to_string(kWorlds[i].fee);
    Bind(ui::MakeButton("World_" + std::to_string(world), t, label, {300, 140},
                        {-350.0f + 350.0f * static_cast<float>(i), 0}),
         worlds, &Vkt_RoomSelection::WorldOpener, world);
  }
  Bind(ui::MakeButton("WorldBackBtn", t, "Back", {140, 70}, {-560, 300}), worlds, &Vkt_RoomSelection::backbtn);
  // Switched off last, once its fields and buttons are set, so it stays hidden until something
  // opens it.
  page->SetActive(false);
  return worlds;
}

}  // namespace scenes::menu

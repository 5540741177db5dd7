/*
 * Builds the mission page: a grid with one numbered button per solo level, a scrollbar and three
 * buttons leading to other pages. The loop creates each level's button with its two marks, hands
 * the marks to the page component and binds the press to the level number.
 */
#include <string>

#include "menus/missionselectionpage.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"
#include "scenes/menu/menuvalues.h"

using namespace engine;

namespace scenes::menu {

namespace {
const Color kPageColour{0.1f, 0.1f, 0.16f, 1.0f};
const Color kBackgroundAnimColour{0.5f, 0.6f, 0.8f, 1.0f};
const Color kLockColour{0.3f, 0.3f, 0.3f, 0.8f};
const Color kOpenColour{0.9f, 0.7f, 0.2f, 1.0f};
constexpr int kColumns = 6;
// Cells are 20 larger than the buttons both ways, which leaves the gap between them. Six columns
// from x -400 in steps of 160 end at 400, so the grid is centred.
const Vector2 kCell{160, 100};
const Vector2 kButton{140, 80};
const Vector2 kFirstCell{-400, 190};
}  // namespace

Missionselectionpage* BuildMissionGrid(Transform* canvas) {
  GameObject* page = MakePage("Missionselectionpage", canvas, kPageColour);
  auto* grid = page->AddComponent<Missionselectionpage>();
  grid->Setanim = AddPageAnimator(*page);
  grid->Colorvalue = kBackgroundAnimColour;
  Transform* t = &page->GetTransform();
  ui::MakeText("GridTitle", t, "Missions", {600, 80}, {0, 300});
  grid->Availablecash = ui::MakeText("GridCashText", t, "0", {240, 60}, {300, 300});

  GameObject* levels = ui::MakeRect("Levels", t, {1000, 560}, {0, -20});
  for (int n = 1; n <= kMissionButtons; ++n) {
    // Levels count from 1, cells from 0. Level 8 gives row 1 and column 1, placed at x -240 and y
    // 90; y shrinks as rows go down.
    const int row = (n - 1) / kColumns;
    const int column = (n - 1) % kColumns;
    const Vector2 at{kFirstCell.x + kCell.x * static_cast<float>(column),
                     kFirstCell.y - kCell.y * static_cast<float>(row)};
    // The autopilot's MissionGrid builds the same Level_ name, so the two must change together.
    Button* level =
        ui::MakeButton("Level_" + std::to_string(n), &levels->GetTransform(), std::to_string(n), kButton, at);
    // Both marks take the same spot on the button, and neither image catches pointers, so taps
    // there still reach the button.
    GameObject* lock = ui::MakeRect("Lock", &level->GetTransform(), {40, 40}, {45, 20});
    ui::MakeImage(*lock, kLockColour, false);
    GameObject* open = ui::MakeRect("Open", &level->GetTransform(), {40, 40}, {45, 20});
    ui::MakeImage(*open, kOpenColour, false);
    // The lists grow in level order, so index n - 1 belongs to level n.
    grid->Totallocks.emplace_back(lock);
    grid->Totalunlocks.emplace_back(open);
    Bind(level, grid, &Missionselectionpage::Challengeclicked, n);
  }
  GameObject* bar = ui::MakeRect("MissionScrollbar", t, {24, 520}, {600, -20});
  ui::MakeImage(*bar, {0.3f, 0.3f, 0.35f, 1}, true);
  grid->_scrollrectref = bar->AddComponent<Scrollbar>();

  Bind(ui::MakeButton("GridGunsBtn", t, "Guns", {140, 70}, {-560, 300}), grid, &Missionselectionpage::ShowUpgradepage);
  Bind(ui::MakeButton("GridHomeBtn", t, "Home", {140, 70}, {560, 300}), grid, &Missionselectionpage::ShowMenunow);
  Bind(ui::MakeButton("GridModeBtn", t, "Mode", {140, 70}, {560, 210}), grid, &Missionselectionpage::Showmodenow);
  return grid;
}

}  // namespace scenes::menu

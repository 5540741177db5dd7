/*
 * Puts together the main menu and the mode page as children of the given canvas. Each builder
 * makes a full-screen page, adds the page component and its animator, then places the buttons and
 * binds each press to a method of that component. The component is returned so that the caller can
 * fill in the fields left unset here.
 */
#include "menus/buttonanim.h"
#include "menus/menupage.h"
#include "menus/modeselectionpage.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"
#include "scenes/menu/menuvalues.h"

using namespace engine;

namespace scenes::menu {

namespace {

const Color kMenuColour{0.08f, 0.1f, 0.14f, 1.0f};
const Color kPageColour{0.1f, 0.12f, 0.16f, 1.0f};
const Vector2 kWide{320, 80};
const Vector2 kSmall{140, 70};

// The main menu's buttons pop in one after the other each time the menu shows.
void PopIn(Button* button, float delay) { button->GetGameObject().AddComponent<Buttonanim>()->delayvalue = delay; }

}  // namespace

// The object names are also keys: the autopilot looks up SoloBtn, OnlineBtn and ModeSoloBtn by
// text, so a renamed button is no longer found and the autopilot waits on that page.
Menupage* BuildMainMenu(Transform* canvas) {
  GameObject* page = MakePage("Menupage", canvas, kMenuColour);
  auto* menu = page->AddComponent<Menupage>();
  menu->Setanim = AddPageAnimator(*page);
  Transform* t = &page->GetTransform();

  ui::MakeText("Title", t, "IRON QUAKE", {800, 100}, {0, 260});
  Button* solo = ui::MakeButton("SoloBtn", t, "Solo", kWide, {0, 130});
  Button* online = ui::MakeButton("OnlineBtn", t, "Online", kWide, {0, 30});
  Button* missions = ui::MakeButton("MissionsBtn", t, "Missions", kWide, {0, -70});
  Button* mode = ui::MakeButton("ModeBtn", t, "Mode", kWide, {0, -170});
  Button* settings = ui::MakeButton("SettingsBtn", t, "Settings", kSmall, {560, 300});
  Button* achievements = ui::MakeButton("AchievementsBtn", t, "Achievements", kSmall, {-560, -300});
  Button* leaderboard = ui::MakeButton("LeaderboardBtn", t, "Leaderboard", kSmall, {-400, -300});
  // Bind deduces the argument types from both the method and the values, so the true must match a
  // bool parameter exactly or the call does not compile.
  Bind(solo, menu, &Menupage::ShowUpgradenow, true);
  Bind(online, menu, &Menupage::Gotomultiplayer);
  Bind(missions, menu, &Menupage::ShowMissionsspage);
  Bind(mode, menu, &Menupage::ShowModeselectionpage);
  Bind(settings, menu, &Menupage::ShowSettingsnow);
  Bind(achievements, menu, &Menupage::Showachievements);
  Bind(leaderboard, menu, &Menupage::Showleaderboard);
  // The delays follow the column from top to bottom, 0.1 apart. The three small corner buttons get
  // no Buttonanim.
  PopIn(solo, 0.1f);
  PopIn(online, 0.2f);
  PopIn(missions, 0.3f);
  PopIn(mode, 0.4f);
  return menu;
}

Modeselectionpage* BuildModePage(Transform* canvas) {
  GameObject* page = MakePage("Modeselectionpage", canvas, kPageColour);
  auto* mode = page->AddComponent<Modeselectionpage>();
  mode->Setanim = AddPageAnimator(*page);
  Transform* t = &page->GetTransform();
  ui::MakeText("ModeTitle", t, "Choose a mode", {800, 100}, {0, 260});
  mode->Storetext = ui::MakeText("ModeCashText", t, "0", {240, 60}, {500, 300});
  Bind(ui::MakeButton("ModeSoloBtn", t, "Solo", kWide, {-220, 0}), mode, &Modeselectionpage::Singmodesleected);
  Bind(ui::MakeButton("ModeTeamBtn", t, "Team", kWide, {220, 0}), mode, &Modeselectionpage::ShowTeammode);
  Bind(ui::MakeButton("ModeBackBtn", t, "Back", kSmall, {-560, 300}), mode, &Modeselectionpage::ShowMenunow);
  return mode;
}

}  // namespace scenes::menu

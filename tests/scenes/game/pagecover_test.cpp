// Every page of the booted game, with the hub's buttons and popups over it, in each of
// its overlay states: each button that is on and interactable is the first thing a tap
// at its centre meets (a screen-wide popup or page over it waits for its own buttons).
#include <functional>

#include "ads/coinsaddedpopup.h"
#include "ads/exitpopup.h"
#include "ads/menuadpage.h"
#include "ads/ratepage.h"
#include "ads/sharepage.h"
#include "combat/authoring/tutorialnew.h"
#include "combat/uicontrol.h"
#include "menus/zoneselectionpage.h"
#include "tests/scenes/game/bootedgame.h"

using namespace engine;

namespace {

// One row of the table: the cash to boot with, the actions to play and what to open at the end.
// The empty default lets the loop call `overlay` on every row without a check.
struct Page {
  const char* what;
  int cash;
  std::vector<std::string> road;              // from the booted menu
  std::function<void()> overlay = [] {};      // then opened over it, as the game opens it
};

// Calls `open` only if a HUD exists, which takes a road that ends in a level.
void InLevel(const std::function<void(UIcontrol&)>& open) {
  if (UIcontrol* hud = UIcontrol::Obj.Get()) open(*hud);
}
// True shows the shooting controls, false the flying ones; without a tutorial object nothing
// happens.
void Hints(bool shooting) {
  if (Tutorialnew* t = GameObject::FindObjectOfType<Tutorialnew>()) shooting ? t->Showshootcontrolset() : t->ShowFlycontrolset();
}

TEST(PageCover, NoButtonOfAnyPageLiesUnderAnother) {
  // The overlays look up their page objects when called, not when the table is built, because no
  // game is running yet at this point. The grenade row, for example, boots with 900 cash, plays
  // three taps and opens nothing more.
  const Page pages[] = {
      {"main menu", 0, {}},
      {"cross-promotion", 0, {}, [] { MenuAdPage::instance->Open(); }},
      {"rate prompt", 0, {}, [] { RatePage::instance->Open(); }},
      {"share prompt", 0, {}, [] { SharePage::instance->Open(); }},
      {"reward popup", 0, {}, [] { CoinsAddedPopUp::instance->Open(300, AdManager::RewardDescType::Sharing); }},
      {"exit prompt", 0, {}, [] { SetShown(ExitPopUp::instance->ExitInNoNet, true); }},
      {"settings", 0, {"tap SettingsBtn"}},
      {"character page", 0, {"tap SoloBtn"}},
      {"gun shop", 0, {"tap SoloBtn", "tap CharGunsBtn"}},
      {"grenade packs", 900, {"tap SoloBtn", "tap CharGunsBtn", "tap GrenadesBtn"}},
      {"launcher packs", 900, {"tap SoloBtn", "tap CharGunsBtn", "tap LaunchersBtn"}},
      {"mode page", 0, {"tap ModeBtn"}},
      {"mission grid", 0, {"tap MissionsBtn"}},
      {"zone page", 0, {},
       [] {
         // No road leads here: the menu page is taken down first, then the zone page is brought up
         // in its place.
         Menupage::Obj->MenupageDown();
         Zoneselectionpage::Obj->Zoneselectionup();
       }},
      {"name entry", 0, {"tap OnlineBtn", "tap CharGunsBtn", "tap GunPlayBtn"}},
      {"world page, poor", 0, {"tap OnlineBtn", "tap CharGunsBtn", "tap GunPlayBtn", "type NameInput", "tap ConectButton"}},
      {"world page after both modes", 600,
       {"tap OnlineBtn", "tap CharGunsBtn", "tap GunModeBtn", "tap ModeSoloBtn", "tap GunPlayBtn", "type NameInput",
        "tap ConectButton"},
       [] { EXPECT_EQ(UiDriver::FindButton("Level_1"), nullptr) << "the mission grid is still under the worlds"; }},
      {"level, skydive hints", 0, {"tap MissionsBtn", "tap Level_1"}, [] { Hints(false); }},
      {"level, shooting hints", 0, {"tap MissionsBtn", "tap Level_1"}, [] { Hints(true); }},
      {"pause over the shooting hints", 0, {"tap MissionsBtn", "tap Level_1"},
       [] {
         // The hints have to be up first, as the case is about the pause set opening over them.
         Hints(true);
         InLevel([](UIcontrol& c) { c.Showpauseset(); });
       }},
      {"resume offer over the hints", 0, {"tap MissionsBtn", "tap Level_1"},
       [] {
         Hints(true);
         InLevel([](UIcontrol& c) { c.ShowResuemPage(); });
       }},
      {"level complete over the hints", 0, {"tap MissionsBtn", "tap Level_1"},
       [] {
         // Same order as for the pause: hints first, then the page that ends the level.
         Hints(true);
         InLevel([](UIcontrol& c) { c.ShowLevelComplete(); });
       }},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.what);
    // A new launch for each row, with game state reset in the constructor, so no page inherits
    // cash, scene or popups from the row before.
    gametest::BootedGame game(page.cash);
    // Do settles after each action, so the next one meets a screen at rest. An action that does
    // not land ends the whole test, while the EXPECT checks below let the remaining pages run.
    for (const std::string& action : page.road) ASSERT_TRUE(game.Do(action)) << action;
    page.overlay();
    // The overlay was opened by a direct call, not through Do, so the wait for it to come in is
    // made here.
    game.Settle();
    // Compared with an empty list rather than by size, so a failure prints each pair as "button
    // under blocker".
    EXPECT_EQ(game.CoveredButtons(), std::vector<std::string>{});
    // A screen with no buttons at all would pass the check above; this one demands something to
    // tap.
    EXPECT_FALSE(game.Actions().empty());
  }
}

}  // namespace

// Roads a player can tap through the authored "Menu" scene into the authored combat
// scene: every road that starts a level ends on a level that can be played and left,
// armed and dressed only with what the player owns.
#include <string>
#include <vector>

#include "combat/createaifromchopper.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "multiplayer/m_ingamehandler.h"
#include "multiplayer/photonmanager.h"
#include "scenes/game/gamescenes.h"
#include "scenes/gameplay/playertemplate.h"
#include "scenes/gameplay/gameplaycontrols.h"
#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

constexpr int kMenuIndex = 3;
constexpr int kGamePlayIndex = 4;

class MenuRoads : public gametest::GameFixture {
 protected:
  MenuRoads() {
    gametest::MenuFixture::ResetMenuState();
    scenes::RegisterGameScenes();
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");  // a later run: no gift popup on the menu
  }

  void OpenMenu() {
    SceneManager::LoadScene(kMenuIndex);
    StepSeconds(1.5);
  }

  // Presses each button as soon as a player could, then lets the pages settle.
  void Tap(const std::vector<std::string>& presses) {
    for (const std::string& press : presses) {
      ASSERT_TRUE(StepUntil([&] { return UiDriver::CanClick(press); }, 3.0)) << press << " never pressable";
      ASSERT_TRUE(UiDriver::Click(press)) << press;
      StepSeconds(1.2);
    }
  }

  static bool InScene(const char* name) { return SceneManager::GetActiveScene().name == name; }

  // Waits for the combat scene and the skydive controls that come 3 s after its start.
  bool ReachLevel() {
    return StepUntil([] { return InScene("2-GamePlay"); }, 10.0) &&
           StepUntil([] { return UiDriver::CanClick(scenes::gameplaycontrols::kChopperJumpButton); }, 5.0);
  }

  // Only the object at `index` of the list is switched on.
  static bool OnlyOn(const std::vector<Handle<GameObject>>& objects, int index) {
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i] && objects[i]->ActiveSelf() != (static_cast<int>(i) == index)) return false;
    return index >= 0 && index < static_cast<int>(objects.size());
  }
};

// The roads that start a level from the mission grid, whatever mode flags the pages
// before it left: each is a solo level with a player, the helicopter and the pause
// button.
TEST_F(MenuRoads, EveryRoadThroughTheMissionGridStartsAPlayableSoloLevel) {
  const std::vector<std::vector<std::string>> roads = {
      {"SoloBtn", "CharGunsBtn", "GunPlayBtn", "Level_1"},
      {"OnlineBtn", "CharBackBtn", "MissionsBtn", "Level_1"},
      {"ModeBtn", "ModeTeamBtn", "GunPlayBtn", "GunModeBtn", "ModeSoloBtn", "GunPlayBtn", "Level_1"},
      {"ModeBtn", "ModeTeamBtn", "GunBackBtn", "CharBackBtn", "MissionsBtn", "Level_1"},
      {"OnlineBtn", "CharGunsBtn", "GunBackBtn", "CharBackBtn", "ModeBtn", "ModeBackBtn", "MissionsBtn", "Level_1"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road[0] + " ... " + road[road.size() - 2]);
    OpenMenu();
    Tap(road);
    ASSERT_TRUE(ReachLevel());
    EXPECT_FALSE(Menupage::IsMultiplayer);
    EXPECT_TRUE(Menupage::IsSolomode);
    ASSERT_TRUE(M_IngameHandler::mee);
    EXPECT_TRUE(M_IngameHandler::mee->MyPlayer_Ref);
    EXPECT_TRUE(UiDriver::CanClick(scenes::gameplaycontrols::kPauseButton));
    // Again, from the level's own way home.
    ASSERT_TRUE(UIcontrol::Obj);
    UIcontrol::Obj->Gotohomenow();
    ASSERT_TRUE(StepUntil([] { return InScene("Menu"); }, 10.0));
  }
}

// Online, then solo on the mode page: both flags are set, so Play opens the mission grid
// and also starts the connection, whose first-visit name entry comes up over the grid.
TEST_F(MenuRoads, PlayWithBothFlagsOpensTheGridAndStartsTheConnection) {
  OpenMenu();
  Tap({"OnlineBtn", "CharGunsBtn", "GunModeBtn", "ModeSoloBtn", "GunPlayBtn"});
  EXPECT_TRUE(Missionselectionpage::Obj->GetGameObject().ActiveInHierarchy());
  ASSERT_TRUE(Photonmanager::mee);
  EXPECT_TRUE(IsShown(Photonmanager::mee->Init_obj));
  EXPECT_FALSE(UiDriver::CanClick("Level_1"));  // under the name entry
}

// Team on the mode page has no page of its own: Play keeps the gun shop on screen.
TEST_F(MenuRoads, PlayInTeamModeKeepsTheGunShop) {
  OpenMenu();
  Tap({"ModeBtn", "ModeTeamBtn", "GunPlayBtn"});
  StepSeconds(2.0);
  EXPECT_TRUE(Upgradepage::Obj->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(UiDriver::CanClick("GunPlayBtn"));
  EXPECT_TRUE(UiDriver::CanClick("GunBackBtn"));
}

// A combat scene that can set up neither a solo player (the online flag is set, or its
// player template makes none) nor an online match (the lobby was never reached, so there
// is no player name to join a room with) says why and goes back to the menu.
TEST_F(MenuRoads, ALevelWithNeitherSetupGoesBackToTheMenu) {
  struct Case {
    bool online;
    bool playerTemplate;
    const char* why;
  };
  const Case cases[] = {
      {true, true, "the lobby was never reached"},
      {false, false, "the solo player template has no playercontroller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (!c.playerTemplate) Templates::Register(scenes::kSoloPlayerTemplate, [](GameObject&) {});
    OpenMenu();
    log_.Clear();
    Menupage::IsMultiplayer = c.online;
    SceneManager::LoadScene(kGamePlayIndex);
    ASSERT_TRUE(StepUntil([] { return InScene("2-GamePlay"); }, 1.0));
    ASSERT_TRUE(StepUntil([] { return InScene("Menu"); }, 10.0));
    StepSeconds(1.5);
    EXPECT_TRUE(log_.ContainsPart(c.why));
    EXPECT_FALSE(Menupage::IsMultiplayer);  // the menu's first frame
    EXPECT_TRUE(UiDriver::CanClick("SoloBtn"));
  }
}

// Leaving a carousel on an item for sale: the level uses the last owned item, and the
// page shows that one when it comes back.
TEST_F(MenuRoads, ALevelUsesOnlyOwnedGunsAndCharacters) {
  struct Case {
    const char* what;
    std::vector<std::string> presses;
    int cash;
    int gun, character;
  };
  const Case cases[] = {
      {"a character for sale", {"SoloBtn", "CharNextBtn", "CharBackBtn", "MissionsBtn", "Level_1"}, 0, 0, 0},
      {"a gun for sale",
       {"SoloBtn", "CharGunsBtn", "GunNextBtn", "GunBackBtn", "CharBackBtn", "MissionsBtn", "Level_1"},
       0, 0, 0},
      {"a gun for sale through the mode page",
       {"SoloBtn", "CharGunsBtn", "GunNextBtn", "GunModeBtn", "ModeBackBtn", "MissionsBtn", "Level_1"},
       0, 0, 0},
      {"past a bought gun and a bought character",
       {"SoloBtn", "CharNextBtn", "CharBuyBtn", "CharNextBtn", "CharBackBtn", "SoloBtn", "CharGunsBtn", "GunNextBtn",
        "GunBuyBtn", "GunNextBtn", "GunBackBtn", "CharBackBtn", "MissionsBtn", "Level_1"},
       800, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::MenuFixture::ResetMenuState();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Upgradepage::Initializedata();
    PlayerPrefs::SetInt(Upgradepage::Totalcash, c.cash);
    OpenMenu();
    Tap(c.presses);
    ASSERT_TRUE(ReachLevel());
    EXPECT_EQ(Upgradepage::Gunindexvalue, c.gun);
    EXPECT_EQ(Characterselection::Charindexvalue, c.character);
    EXPECT_TRUE(Upgradepage::IsGunOwned(Upgradepage::Gunindexvalue));
    EXPECT_TRUE(Characterselection::IsCharacterOwned(Characterselection::Charindexvalue));
    // What the level itself put on: the skydiver's body and gun, the ground player's gun.
    ASSERT_TRUE(CreateAIfromchopper::Obj && Playerflycontroller::Obj && playercontroller::Obj);
    EXPECT_TRUE(OnlyOn(CreateAIfromchopper::Obj->Charactersfly, c.character));
    EXPECT_TRUE(OnlyOn(Playerflycontroller::Obj->Allguns, c.gun));
    EXPECT_TRUE(OnlyOn(playercontroller::Obj->Allguns, c.gun));
  }
}

// Back on the character page after leaving it on a character for sale: the owned one
// shows, alone.
TEST_F(MenuRoads, TheCharacterPageComesBackOnTheOwnedCharacter) {
  OpenMenu();
  Tap({"SoloBtn", "CharNextBtn", "CharBackBtn", "SoloBtn"});
  const Characterselection& page = *Characterselection::mee.Get();
  EXPECT_EQ(Characterselection::Charindexvalue, 0);
  EXPECT_TRUE(UiDriver::CanClick("CharGunsBtn"));
  for (int i = 0; i < static_cast<int>(page.Characters.size()); ++i)
    EXPECT_EQ(IsShown(page.Characters[static_cast<size_t>(i)]), i == 0) << i;
}

}  // namespace

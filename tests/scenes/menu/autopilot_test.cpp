// The runner's autopilot on the solo road, from the first scene to the combat scene,
// pressing only what a player could press.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/admanager.h"
#include "combat/loadinganim.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/photonmanager.h"
#include "platform/services/scriptedwebviewbridge.h"
#include "platform/services/services.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"
#include "scenes/menu/menuautopilot.h"
#include "scenes/menu/onlineautopilot.h"
#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

class SoloRoad : public gametest::GameFixture {
 protected:
  SoloRoad() {
    gametest::MenuFixture::ResetMenuState();
    scenes::RegisterGameScenes();
  }
  // Steps like the runner: each frame, the autopilot's press first.
  bool PlayUntilCombat(double maxSeconds) {
    return PlayUntil([] { return SceneManager::GetActiveScene().name == "2-GamePlay"; }, maxSeconds);
  }
  bool PlayUntil(const std::function<bool()>& done, double maxSeconds) {
    SceneManager::LoadScene(0);
    return StepUntil(
        [this, &done] {
          const std::string press = scenes::NextAutopilotClick();
          if (!press.empty()) {
            presses_.push_back(press);
            EXPECT_TRUE(UiDriver::Click(press)) << press;
          }
          return done();
        },
        maxSeconds);
  }
  int Count(const std::string& press) const {
    return static_cast<int>(std::count(presses_.begin(), presses_.end(), press));
  }
  std::vector<std::string> presses_;
};

TEST_F(SoloRoad, AFirstRunClaimsTheGiftSpendsItAndStartsLevelOne) {
  ASSERT_TRUE(PlayUntilCombat(120.0));
  EXPECT_EQ(UIcontrol::Levelselected, 1);
  EXPECT_TRUE(Menupage::IsSolomode);
  EXPECT_FALSE(Menupage::IsMultiplayer);
  EXPECT_EQ(Loadinganim::Levelname, "2-GamePlay");
  // The gift of 1000 bought the second character (500), the second gun (300) and the
  // smallest grenade pack (200); the launcher pack was out of reach.
  EXPECT_EQ(Count("ClaimBtn"), 1);
  EXPECT_EQ(Count("CharBuyBtn"), 1);
  EXPECT_EQ(Count("GunBuyBtn"), 1);
  EXPECT_EQ(Count("BuyGrenades_0"), 1);
  EXPECT_EQ(Count("BuyLaunchers_0"), 0);
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  EXPECT_EQ(Characterselection::Charindexvalue, 1);
  EXPECT_EQ(Upgradepage::Gunindexvalue, 1);
  EXPECT_TRUE(Characterselection::IsCharacterOwned(1));
  EXPECT_TRUE(Upgradepage::IsGunOwned(1));
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), 4);
  EXPECT_EQ(presses_.back(), "Level_1");
  // The pages told the ad hub where the player was.
  for (const char* page : {"Menu", "Upgrade", "LvlSelection"})
    EXPECT_TRUE(log_.ContainsPart(std::string("RunActions pageType=") + page)) << page;
  EXPECT_FALSE(log_.ContainsPart("UiDriver:"));  // every press reached its button
}

TEST_F(SoloRoad, TheChosenLevelIsPlayedWhenItIsOpen) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, 5);
  scenes::SetAutopilotLevel(3);
  ASSERT_TRUE(PlayUntilCombat(120.0));
  EXPECT_EQ(UIcontrol::Levelselected, 3);
  EXPECT_EQ(Count("CharBuyBtn") + Count("GunBuyBtn"), 0);  // no cash, nothing bought
}

TEST_F(SoloRoad, ALevelNotOpenYetGivesWayToTheHighestOpenOne) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, 2);
  scenes::SetAutopilotLevel(9);
  ASSERT_TRUE(PlayUntilCombat(120.0));
  EXPECT_EQ(UIcontrol::Levelselected, 2);
  EXPECT_EQ(log_.Count("autopilot: level 9 is not open; playing level 2"), 1);
}

TEST_F(SoloRoad, WithoutAChoiceTheHighestOpenLevelIsPlayed) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, 7);
  ASSERT_TRUE(PlayUntilCombat(120.0));
  EXPECT_EQ(UIcontrol::Levelselected, 7);
}

// A first online visit holds the gift's 1,000, below world 3's fee: the page's toast
// sends the autopilot back the way it came, page by page, to the main menu, where the
// road is over; the world is pressed once.
TEST_F(SoloRoad, AWorldAboveTheCashIsLeftBackToTheMenu) {
  Services::SetWebView(std::make_shared<ScriptedWebViewBridge>());
  // The lobby join names the process's player; later tests of this program play a
  // process that never joined.
  const std::string name = Photonmanager::PlayerName;
  scenes::SetAutopilotWorld(3);
  const bool over = PlayUntil(scenes::OnlineRoadGivenUp, 120.0);
  scenes::SetAutopilotWorld(0);
  Photonmanager::PlayerName = name;
  ASSERT_TRUE(over);
  EXPECT_EQ(Count("World_3"), 1);
  const auto back = std::find(presses_.begin(), presses_.end(), "WorldBackBtn");
  ASSERT_NE(back, presses_.end());
  EXPECT_EQ(std::vector<std::string>(back, presses_.end()),
            (std::vector<std::string>{"WorldBackBtn", "GunBackBtn", "CharBackBtn"}));
  EXPECT_TRUE(scenes::MainMenuShown());
  EXPECT_EQ(log_.Count("autopilot: world 3's fee is 2000 and the cash 1000 (\"" +
                       std::string(Vkt_RoomSelection::kNoCoins) + "\"): back to the menu, where the run ends"),
            1);
  EXPECT_EQ(Upgradepage::CheckCash(), 1000);  // nothing paid
}

}  // namespace

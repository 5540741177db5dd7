// The mission grid: which levels are open, the scroll position, and starting a level.
#include <climits>
#include <string>

#include "combat/levelcount.h"
#include "combat/loadinganim.h"
#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

class MissionGridTest : public gametest::MenuFixture {
 protected:
  void ShowGrid(int playable) {
    // Stored before the grid is shown, because the grid takes its open levels from this count when
    // it comes up. Hiding the pages first makes this a new showing even if the grid was already
    // up.
    PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, playable);
    HideAllPages();
    Grid()->Missionselectionup();
    StepSeconds(0.5);
  }
  static Missionselectionpage* Grid() { return Missionselectionpage::Obj.Get(); }
};

TEST_F(MissionGridTest, TheGridHasOneButtonPerLevel) {
  OpenMenu();
  EXPECT_EQ(static_cast<int>(Grid()->Totallocks.size()), kLevelCount);
  EXPECT_EQ(Grid()->Totalunlocks.size(), Grid()->Totallocks.size());
}

TEST_F(MissionGridTest, TheStoredCountOpensTheFirstLevelsAndMovesTheScrollBar) {
  OpenMenu();
  struct Case {
    int stored;
    int playable;
    float scroll;
  };
  // Fewer than 1 stored still opens level 1. The bar stays at 0 up to 3 levels; from 4 on it is
  // the count divided by 30, so 4 gives 4/30, and 31 is held at 1.
  const Case cases[] = {{1, 1, 0.0f},           {3, 3, 0.0f},   {4, 4, 4.0f / 30.0f}, {29, 29, 29.0f / 30.0f},
                        {30, 30, 1.0f},         {31, 31, 1.0f}, {0, 1, 0.0f},         {-5, 1, 0.0f},
                        {INT_MIN, 1, 0.0f}};
  for (const Case c : cases) {
    // Without this the bar would keep the 1 from the case of 31, and the cases after it expect 0.
    Grid()->_scrollrectref->SetValue(0.0f);
    ShowGrid(c.stored);
    for (int i = 0; i < kLevelCount; ++i) {
      const bool open = i < c.playable;
      EXPECT_EQ(Grid()->Totallocks[size_t(i)]->ActiveSelf(), !open) << c.playable << " level " << i + 1;
      EXPECT_EQ(Grid()->Totalunlocks[size_t(i)]->ActiveSelf(), open) << c.playable << " level " << i + 1;
    }
    EXPECT_NEAR(Grid()->_scrollrectref->Value(), c.scroll, 1e-6f) << c.playable;
    EXPECT_EQ(TextOf(Grid()->Availablecash), std::to_string(Upgradepage::CheckCash()));
  }
}

// The first locked level, just past the open ones. The grid is read only while its
// scene is known to be loaded: a press that started the loading bar shows as a load.
TEST_F(MissionGridTest, ALockedLevelPlaysOnlyTheClick) {
  for (const int playable : {1, 4}) {
    SCOPED_TRACE(playable);
    OpenMenu();
    ShowGrid(playable);
    // Counted after the grid is up, so only the press on the locked level can add to it.
    const int clicks = Clicks();
    ASSERT_TRUE(UiDriver::Click("Level_" + std::to_string(playable + 1)));
    StepSeconds(5.0);  // longer than the loading bar takes
    EXPECT_EQ(LoadsOf(kGamePlayIndex), 0);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Menu");
    ASSERT_TRUE(Menupage::Obj && Grid());
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_EQ(UIcontrol::Levelselected, 1);
    EXPECT_TRUE(Loadinganim::Levelname.empty());
    EXPECT_FALSE(Showing(Menupage::Obj->Loadingset));
    EXPECT_TRUE(Showing(Grid()));
  }
}

TEST_F(MissionGridTest, AnOpenLevelIsSelectedAndLoadsTheCombatScene) {
  // Starts as false so that only the press on the level can have made it true.
  Menupage::IsSolomode = false;
  OpenMenu();
  ShowGrid(4);
  ASSERT_TRUE(UiDriver::Click("Level_4"));
  EXPECT_EQ(UIcontrol::Levelselected, 4);
  EXPECT_TRUE(Menupage::IsSolomode);
  EXPECT_EQ(Loadinganim::Levelname, "2-GamePlay");
  EXPECT_TRUE(Showing(Menupage::Obj->Loadingset));
  EXPECT_TRUE(Showing(Grid()));  // the grid stays up under the loading bar
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "2-GamePlay"; }, 5.0));
  // The selection must outlive the menu scene, since the combat scene comes up after that scene
  // has gone.
  EXPECT_EQ(UIcontrol::Levelselected, 4);
}

TEST_F(MissionGridTest, ALevelNumberWithoutATableEntryIsRefused) {
  OpenMenu();
  // More levels are stored as open than exist, so a lock cannot be what refuses these numbers.
  ShowGrid(kLevelCount + 5);
  for (int n : {0, -1, kLevelCount + 1}) {
    // Called directly, as the grid has no button for these numbers. Levels count from 1, so 0 and
    // kLevelCount + 1 are the first ones outside at either end.
    Grid()->Challengeclicked(n);
    EXPECT_EQ(UIcontrol::Levelselected, 1) << n;
    EXPECT_FALSE(Showing(Menupage::Obj->Loadingset)) << n;
  }
}

}  // namespace

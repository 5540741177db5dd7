// The developer's sample scenes as authored: a tour from the sample menu through a
// sample level and the ad check page, by their buttons.
#include "ads/admanager.h"
#include "ads/samples/ingamesample.h"
#include "ads/samples/levelcompletesample.h"
#include "platform/services/scriptedwebviewbridge.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/uidriver.h"
#include "scenes/game/gamescenes.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

// Walks the sample scenes the way a tester would: each step presses a button by name, then checks
// the scene it leads to, the texts shown there and the lines logged. The steps depend on each
// other, since each press needs the scene that the one before it opened.
class SampleScenes : public gametest::GameFixture {
 protected:
  std::string TextOf(const char* name) {
    for (Text* t : GameObject::FindObjectsOfType<Text>())
      if (t->GetGameObject().Name() == name) return t->GetText();
    return "<none>";
  }
  void Press(const char* button) {
    // A failed assertion here leaves only this helper, not the test, so the scene assertions after
    // a press are what stop the tour.
    ASSERT_TRUE(UiDriver::Click(button)) << button;
    Step(2);
  }
  std::string Scene() const { return SceneManager::GetActiveScene().name; }
};

TEST_F(SampleScenes, ATourThroughTheSamplesReportsEachPageAndTheCheckPageToasts) {
  auto web = std::make_shared<ScriptedWebViewBridge>();
  Services::SetWebView(web);
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  scenes::RegisterGameScenes();
  SceneManager::LoadScene(0);
  Step(2);
  SceneManager::LoadScene("MenuSample");
  Step(2);
  EXPECT_EQ(TextOf("CoinsTxt"), "Coins:100");
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=Menu"));
  StepSeconds(0.6);
  EXPECT_EQ(TextOf("SessionCountTxt"), "SessionCount=1");

  Press("PlayBtn");
  ASSERT_EQ(Scene(), "LevelSelectionSample");
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=LvlSelection"));
  Press("Level3");
  ASSERT_EQ(Scene(), "UpgradeSample");
  EXPECT_EQ(InGameSample::CurrentLvl, 3);
  Press("PlayBtn");
  ASSERT_EQ(Scene(), "InGameSample");
  EXPECT_EQ(TextOf("LvlNo"), "Level3");
  // The button cannot be clicked right after the scene opens, so pressing it before the wait below
  // would fail.
  EXPECT_FALSE(UiDriver::CanClick("LevelCompleteBtn"));
  StepSeconds(3.1);
  Press("LevelCompleteBtn");
  EXPECT_EQ(TextOf("CoinsTxt"), "Reward:1000");
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=LC"));
  StepSeconds(0.5);
  Press("LCCloseBtn");
  ASSERT_EQ(Scene(), "MenuSample");

  Press("AdCheckBtn");
  ASSERT_EQ(Scene(), "AdsCheckPage");
  Press("AdmobInterstitialShow");
  std::vector<std::string> toasts;
  for (const auto& c : web->Calls())
    if (c.method == "ShowToastMessage") toasts.push_back(c.args.at(0));
  // Comparing the whole list also fails on a second toast.
  EXPECT_EQ(toasts, std::vector<std::string>{"Admob ad not ready to display"});
  Press("BackClick");
  EXPECT_EQ(Scene(), "MenuSample");
}

}  // namespace

// The boot path through the authored scenes, driven the way the runner drives it: the
// autopilot's button pressed before every frame, stored state in a real data folder.
#include <unistd.h>

#include <filesystem>

#include "ads/admanager.h"
#include "menus/upgradepage.h"
#include "menus/welcomegiftpage.h"
#include "multiplayer/photonmanager.h"
#include "platform/net/fakehttptransport.h"
#include "platform/net/http.h"
#include "platform/prefs/sqliteprefsstore.h"
#include "platform/services/scripteddevice.h"
#include "platform/services/services.h"
#include "platform/ui/uidriver.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

struct RunRecord {
  std::vector<std::string> scenes;
  std::vector<std::string> clicks;
  std::vector<std::string> lines;
  double menuAt = -1.0;
  int cash = 0;
  int sessions = 0;
  std::string freshUser;
  std::string name;
  bool retryPending = false;  // a connect retry still waiting when the run ended
  bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

class BootPath : public ::testing::Test {
 protected:
  BootPath() {
    dir_ = std::filesystem::temp_directory_path() /
           ("iq-boot-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    Http::SetTransport(std::make_shared<FakeHttpTransport>());  // no network
  }
  ~BootPath() override {
    Http::SetTransport(nullptr);
    PlayerPrefs::UseStore(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // One start of the program: boots build index 0 and plays until `until` is active
  // (then one more second) or `seconds` of game time pass.
  RunRecord Run(const std::string& until = "Menu", double seconds = 30.0,
                const std::function<void()>& before = {}) {
    gametest::GameFixture::ResetGameState();
    Debug::SetQuiet(true);
    RunRecord r;
    {
      LogCapture log;
      Engine engine;
      EXPECT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
      if (before) before();
      SceneManager::AddSceneLoaded([&](const SceneInfo& s, LoadSceneMode) {
        r.scenes.push_back(s.name);
        if (s.name == until) r.menuAt = engine.TimeData().time;
      });
      scenes::RegisterGameScenes();
      SceneManager::LoadScene(0);
      const float dt = 1.0f / 60.0f;
      while (engine.TimeData().time < seconds && (r.menuAt < 0 || engine.TimeData().time < r.menuAt + 1.0)) {
        // The autopilot drives the boot path only; on the menu it would walk on.
        const std::string click = r.menuAt < 0 ? scenes::NextAutopilotClick() : std::string();
        if (!click.empty() && UiDriver::Click(click)) r.clicks.push_back(click);
        engine.Step(dt);
      }
      r.cash = Upgradepage::CheckCash();
      r.sessions = PlayerPrefs::GetInt("SessionCount");
      r.freshUser = PlayerPrefs::GetString("freshUser");
      r.name = PlayerPrefs::GetString("MyplayerName");
      r.retryPending = Photonmanager::mee && Photonmanager::mee->IsInvoking("ConnectToPhoton");
      for (const auto& l : log.Lines()) r.lines.push_back(l.text);
    }
    PlayerPrefs::UseStore(nullptr);  // the runner's clean close
    return r;
  }

  std::filesystem::path dir_;
};

TEST_F(BootPath, TheFirstRunPaysTheGiftOnceAndTheSecondGoesStraightOn) {
  const RunRecord first = Run();
  EXPECT_EQ(first.scenes, (std::vector<std::string>{"0_AdManager", "1_Loader", "Login_scene", "Menu"}));
  EXPECT_EQ(first.clicks, std::vector<std::string>{"ClaimBtn"});
  EXPECT_EQ(first.cash, 1000);
  EXPECT_EQ(first.sessions, 1);
  EXPECT_TRUE(first.Logged("------- LoadFirstScene"));
  EXPECT_TRUE(first.Logged("GPU Memory=2048"));
  EXPECT_TRUE(first.Logged("Fuserrrr "));
  EXPECT_TRUE(first.Logged("----- RunActions pageType=Menu"));

  const RunRecord second = Run();
  EXPECT_EQ(second.scenes, first.scenes);
  EXPECT_TRUE(second.clicks.empty());
  EXPECT_FALSE(second.Logged("------- WelcomeGiftPage Open"));
  EXPECT_EQ(second.cash, 1000);
  EXPECT_EQ(second.sessions, 2);
  // Without the gift to wait for, the menu is up after the 8 s wait, the loader's
  // third of a second, its ten steps and its 2 s.
  EXPECT_GT(second.menuAt, 10.3);
  EXPECT_LT(second.menuAt, 11.0);
}

TEST_F(BootPath, TheMenuLeavesTheSevenEconomyKeysAndTheHubsKeysStored) {
  Run();
  auto store = SqlitePrefsStore::Open(dir_ / "prefs.sqlite3");
  ASSERT_NE(store, nullptr);
  std::map<std::string, std::string> stored;
  for (const auto& e : store->All()) stored[e.key] = e.value;
  const std::map<std::string, std::string> expected = {
      {"GunsunlockedIronquake", "1" + std::string(43, '0')},
      {"CharactersunlockedIronquake", "1" + std::string(15, '0')},
      {"TotalcashNewIronquake", "1000"},
      {"TotalmissionsunlockedNewIronquake", "1"},
      {"SensitivityvalueNewIronquake", "5"},
      {"GrenadesavailableIronquake", "2"},
      {"LaunchersavailableIronquake", "1"},
      {"SessionCount", "1"},
      {"IsGotWelcomeGift", "true"},
      {"EnableFullScreen", "1"},
      {"ScocialBtnType", "1"},  // the follow button offered Facebook first
  };
  EXPECT_EQ(stored, expected);
}

TEST_F(BootPath, TheLogShowsTheProgressCaptionsAsTheyChange) {
  const RunRecord r = Run();
  EXPECT_TRUE(r.Logged("Validating profile  1 / 10"));
  EXPECT_TRUE(r.Logged("Intializing data objects  3 / 10"));
  EXPECT_TRUE(r.Logged("SuccessFully Loaded Assets Connecting to server..."));
}

// The boot ends on the login scene's name page; the autopilot types its name there,
// connects, and the lobby join takes it on to the menu.
TEST_F(BootPath, AnUnfinishedNameEntryEndsTheBootOnTheLoginSceneWhereTheAutopilotFinishesIt) {
  const RunRecord r = Run("Menu", 40.0, [] {
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    PlayerPrefs::SetString("freshUser", "true");
  });
  EXPECT_EQ(r.scenes, (std::vector<std::string>{"0_AdManager", "1_Loader", "Login_scene", "Menu"}));
  EXPECT_TRUE(r.Logged("Fuserrrr true"));
  EXPECT_TRUE(r.Logged("login: asking for the name"));
  EXPECT_EQ(r.clicks, std::vector<std::string>{"ConectButton"});
  EXPECT_EQ(r.freshUser, "false");
  EXPECT_EQ(r.name, "Pilot");
  EXPECT_FALSE(SmoothSceneLoader::NeedTutorial);

  const RunRecord next = Run();
  EXPECT_EQ(next.scenes, r.scenes);
  EXPECT_TRUE(next.clicks.empty());
  EXPECT_TRUE(next.Logged("Fuserrrr false"));
}

// Offline, Connect cannot get through: the autopilot goes on to the menu by the page's
// way on, the name stays unfinished, and nothing keeps retrying behind the menu.
TEST_F(BootPath, OfflineTheAutopilotTakesTheLoginPagesWayOnAndTheNameWaitsForALaterBoot) {
  const RunRecord offline = Run("Menu", 60.0, [] {
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    PlayerPrefs::SetString("freshUser", "true");
    DeviceFacts facts;
    facts.reachability = NetworkReachability::NotReachable;
    Services::SetDevice(std::make_shared<ScriptedDevice>(facts));
  });
  EXPECT_EQ(offline.scenes, (std::vector<std::string>{"0_AdManager", "1_Loader", "Login_scene", "Menu"}));
  EXPECT_EQ(offline.clicks, (std::vector<std::string>{"ConectButton", "ToMenuBtn"}));
  EXPECT_TRUE(offline.Logged("offline: trying again in 5 s"));
  EXPECT_FALSE(offline.retryPending);
  EXPECT_EQ(offline.freshUser, "true");
  EXPECT_EQ(offline.name, "");

  const RunRecord online = Run();
  EXPECT_EQ(online.scenes, offline.scenes);
  EXPECT_EQ(online.clicks, std::vector<std::string>{"ConectButton"});
  EXPECT_EQ(online.freshUser, "false");
  EXPECT_EQ(online.name, "Pilot");
}

TEST_F(BootPath, TheAutopilotPressesClaimOnlyOnceTheGiftHasSlidIn) {
  gametest::GameFixture::ResetGameState();
  Debug::SetQuiet(true);
  Engine engine;
  scenes::RegisterGameScenes();
  SceneManager::LoadScene(0);
  engine.Step(0.02f);
  EXPECT_EQ(scenes::NextAutopilotClick(), "");
  engine.Step(0.02f);  // the hub's first frame opens the gift
  EXPECT_EQ(scenes::NextAutopilotClick(), "");
  engine.StepFrames(25, 0.02f);
  EXPECT_EQ(scenes::NextAutopilotClick(), "ClaimBtn");
  ASSERT_TRUE(UiDriver::Click("ClaimBtn"));
  EXPECT_EQ(scenes::NextAutopilotClick(), "");
}

}  // namespace

// Frame cost of whole solo levels, measured on the runner's own frames (game logic,
// physics and navigation together): level 1 played by the autopilot from the jump to
// the result page, and the level with the most enemies with all of them dropped in one
// wave, for the half minute after the last one has left the helicopter.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/runner.h"
#include "combat/createaifromchopper.h"
#include "combat/enemyfinder.h"
#include "combat/playerflycontroller.h"
#include "menus/upgradepage.h"
#include "platform/files/datapaths.h"
#include "platform/prefs/playerprefs.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"
#include "scenes/game/levelreport.h"
#include "scenes/gameplay/leveltables.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Window {
  std::vector<double> frameUs;
  int aliveLeast = 1 << 30;
  int aliveMost = 0;
};

// Plays from build index 0 on a fresh data folder until the measured window ends.
// `measuring` says whether the frame about to be stepped counts; `stage` sets the
// scenario up before each frame.
Window Play(int level, bool autopilotPlays, const std::function<bool()>& measuring,
            const std::function<void()>& stage) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("ironquake-bench-" + std::to_string(level));
  std::filesystem::remove_all(data);
  // The levels up to this one are open.
  engine::DataPaths::SetDataDir(data.string());
  engine::PlayerPrefs::OpenDataFolder(engine::DataPaths::PersistentDataPath());
  engine::PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, level);
  engine::PlayerPrefs::UseStore(nullptr);

  Window window;
  bool counting = false;
  Clock::time_point last{};
  auto onFrame = [&] {
    const Clock::time_point now = Clock::now();
    if (counting) window.frameUs.push_back(std::chrono::duration<double, std::micro>(now - last).count());
    stage();
    scenes::AutopilotFrame(autopilotPlays);
    const bool was = counting;
    counting = measuring();
    if (was && !counting) engine::Application::Quit();  // the window is over
    if (counting) {
      const int alive = Enemyfinder::AliveCount();
      window.aliveLeast = std::min(window.aliveLeast, alive);
      window.aliveMost = std::max(window.aliveMost, alive);
    }
    last = Clock::now();
  };
  app::RunOptions options;
  options.dataDir = data.string();
  options.seconds = 900.0;
  options.seed = 1;
  scenes::ResetAutopilot();
  scenes::SetAutopilotLevel(level);
  app::Run(options, {scenes::RegisterGameScenes, onFrame});
  std::filesystem::remove_all(data);
  return window;
}

void Print(const char* name, const Window& w) {
  if (w.frameUs.empty()) {
    std::printf("%-34s no frames measured\n", name);
    return;
  }
  double sum = 0.0;
  for (double us : w.frameUs) sum += us;
  const double worst = *std::max_element(w.frameUs.begin(), w.frameUs.end());
  std::printf("%-34s frames=%zu mean_us=%.0f worst_us=%.0f enemies_alive=%d..%d\n", name, w.frameUs.size(),
              sum / static_cast<double>(w.frameUs.size()), worst, w.aliveLeast, w.aliveMost);
}

int MostEnemiesLevel() {
  const std::vector<int>& enemies = scenes::AuthoredLevelTables().enemies;
  return static_cast<int>(std::max_element(enemies.begin(), enemies.end()) - enemies.begin()) + 1;
}

}  // namespace

int main() {
  engine::Debug::SetQuiet(true);  // the figures alone

  // Level 1: from the jump to the result page.
  Window first = Play(
      1, true,
      [] {
        const Playerflycontroller* flyer = Playerflycontroller::Obj.Get();
        return flyer && flyer->HasJumped() && !scenes::LevelResultShown();
      },
      [] {});
  Print("level 1, jump to result", first);

  // The most enemies, all in the first wave; the player only stands and watches.
  const int level = MostEnemiesLevel();
  double allOutAt = -1.0;
  Window most = Play(
      level, false,
      [&] {
        const double now = engine::Time::GameTimeAsDouble();
        return allOutAt >= 0.0 && now - allOutAt < 30.0;
      },
      [&] {
        CreateAIfromchopper* drops = CreateAIfromchopper::Obj.Get();
        if (!drops || allOutAt >= 0.0) return;
        if (drops->Playerstogerneratefornextwave > 0) {
          drops->Noofplayerstoinstantiate += drops->Playerstogerneratefornextwave;
          drops->Playerstogerneratefornextwave = 0;
        }
        if (drops->Noofplayerstoinstantiate == 0 && !drops->Parchute_Aiplayer.empty())
          allOutAt = engine::Time::GameTimeAsDouble();
      });
  const std::string name = "level " + std::to_string(level) + ", every enemy out";
  Print(name.c_str(), most);
  return 0;
}

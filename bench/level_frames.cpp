// Frame cost of whole solo levels, measured on the runner's own frames (game logic,
// physics and navigation together): level 1 played by the autopilot from the jump to
// the result page, and the level with the most enemies with all of them dropped in one
// wave, for the half minute after the last one has left the helicopter. Each figure is
// printed beside what it cost before the frame-budget work (release, this machine,
// medians of 5 runs) and the target it must meet; the machine is shared, so take the
// median of a few runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/gamerun.h"
#include "bench/tempfolder.h"
#include "combat/createaifromchopper.h"
#include "combat/enemyfinder.h"
#include "combat/playerflycontroller.h"
#include "menus/upgradepage.h"
#include "platform/core/scene.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"
#include "platform/prefs/playerprefs.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"
#include "scenes/game/levelreport.h"
#include "scenes/gameplay/leveltables.h"

namespace {

using Clock = std::chrono::steady_clock;

// What these figures cost before the frame-budget work.
constexpr double kBeforeLoadFrameUs = 103300;
constexpr double kBeforeMostMeanUs = 320;
constexpr double kBeforeMostP99Us = 580;
constexpr double kBeforeSlopeUs = 8.5;

struct Window {
  std::vector<double> frameUs;
  int aliveLeast = 1 << 30;
  int aliveMost = 0;
  double aliveSum = 0.0;  // over the measured frames
  double loadFrameUs = 0.0;  // the worst frame from the combat scene's load to its first frames
};

// A fresh data folder, but for the navigation meshes it stores: those ship with the game.
void ClearKeepingMeshes(const std::filesystem::path& data) {
  std::error_code ec;
  for (const std::filesystem::path& entry : engine::Files::ListFolder(data))
    if (entry.filename() != "navmesh") std::filesystem::remove_all(entry, ec);
}

// Plays from build index 0 on a fresh data folder until the measured window ends.
// `measuring` says whether the frame about to be stepped counts; `stage` sets the
// scenario up before each frame.
Window Play(int level, bool autopilotPlays, const std::function<bool()>& measuring,
            const std::function<void()>& stage) {
  static const bench::TempFolder folder("bench-levels");
  const std::filesystem::path& data = folder.Path();
  ClearKeepingMeshes(data);
  // The levels up to this one are open.
  engine::DataPaths::SetDataDir(data.string());
  engine::PlayerPrefs::OpenDataFolder(engine::DataPaths::PersistentDataPath());
  engine::PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, level);
  engine::PlayerPrefs::UseStore(nullptr);

  Window window;
  bool counting = false;
  int sinceCombat = -1;  // frames since the combat scene became active
  Clock::time_point last{};
  auto onFrame = [&] {
    const Clock::time_point now = Clock::now();
    const double us = std::chrono::duration<double, std::micro>(now - last).count();
    if (counting) window.frameUs.push_back(us);
    if (sinceCombat < 0 && engine::SceneManager::GetActiveScene().name == "2-GamePlay") sinceCombat = 0;
    if (sinceCombat >= 0 && sinceCombat++ < 5) window.loadFrameUs = std::max(window.loadFrameUs, us);
    stage();
    scenes::AutopilotFrame(autopilotPlays);
    const bool was = counting;
    counting = measuring();
    if (was && !counting) engine::Application::Quit();  // the window is over
    if (counting) {
      const int alive = Enemyfinder::AliveCount();
      window.aliveLeast = std::min(window.aliveLeast, alive);
      window.aliveMost = std::max(window.aliveMost, alive);
      window.aliveSum += alive;
    }
    last = Clock::now();
  };
  bench::PlayGame(data.string(), [level] { scenes::SetAutopilotLevel(level); }, onFrame);
  ClearKeepingMeshes(data);
  return window;
}

double Mean(const Window& w) {
  double sum = 0.0;
  for (double us : w.frameUs) sum += us;
  return sum / static_cast<double>(w.frameUs.size());
}

double Percentile(std::vector<double> us, double p) {
  const size_t at = std::min(us.size() - 1, static_cast<size_t>(p * static_cast<double>(us.size())));
  std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(at), us.end());
  return us[at];
}

void Print(const char* name, const Window& w) {
  if (w.frameUs.empty()) {
    std::printf("%-34s no frames measured\n", name);
    return;
  }
  const double worst = *std::max_element(w.frameUs.begin(), w.frameUs.end());
  std::printf("%-34s frames=%zu mean_us=%.0f p99_us=%.0f worst_us=%.0f enemies_alive=%d..%d\n", name, w.frameUs.size(),
              Mean(w), Percentile(w.frameUs, 0.99), worst, w.aliveLeast, w.aliveMost);
}

// One figure beside its earlier cost and its target (lower is better).
void Figure(const char* name, double now, double before, double target) {
  std::printf("  %-28s %9.1f  before %9.1f  ratio %5.2f  target <= %.0f  %s\n", name, now, before, now / before, target,
              now <= target ? "met" : "NOT MET");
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
  if (first.frameUs.empty() || most.frameUs.empty()) return 1;

  // The per-enemy slope between the two windows' mean frame and mean live enemies.
  const double firstAlive = first.aliveSum / static_cast<double>(first.frameUs.size());
  const double mostAlive = most.aliveSum / static_cast<double>(most.frameUs.size());
  const double slope = (Mean(most) - Mean(first)) / (mostAlive - firstAlive);
  std::printf("figures (us):\n");
  Figure("combat load frame", std::max(first.loadFrameUs, most.loadFrameUs), kBeforeLoadFrameUs, 16000);
  Figure("every enemy out: mean", Mean(most), kBeforeMostMeanUs, 250);
  Figure("every enemy out: p99", Percentile(most.frameUs, 0.99), kBeforeMostP99Us, 450);
  Figure("per live enemy", slope, kBeforeSlopeUs, 6);
  return 0;
}

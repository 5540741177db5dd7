// Frame cost of the kit's wave arena in its last wave: the runner's own frames (game
// logic, physics and navigation together) with the arena's 60 enemies alive on the
// navigation mesh, their targets, melee triggers and animators, the fourth respawner's
// 15 hunting the hero and the other 45 on watch. The kit autopilot takes the menu road
// into the arena; once the first countdown runs, the run is moved on to the last wave
// and 20 seconds of it are measured. The worst frame of the road there (the menus, the
// arena's load and its 60 enemies spawned) is printed beside a phone's frame. Release
// build; the machine is shared, so take the median of a few runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/runner.h"
#include "bench/tempfolder.h"
#include "kit/combat/enemies/genericenemy.h"
#include "kit/fieldkit/wavehandler.h"
#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "platform/files/datapaths.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kitwavearena.h"

namespace {

using Clock = std::chrono::steady_clock;
using QVX::Fieldkit::WaveHandler;

constexpr double kMeasuredSeconds = 20.0;
constexpr double kFrameBudgetUs = 16000.0;

int AliveEnemies() {
  int alive = 0;
  for (QVX::Armory::GenericEnemy* enemy : engine::GameObject::FindObjectsOfType<QVX::Armory::GenericEnemy>())
    alive += enemy->GetDead() ? 0 : 1;
  return alive;
}

}  // namespace

int main() {
  engine::Debug::SetQuiet(true);
  const bench::TempFolder folder("bench-kit-waves");
  const std::filesystem::path& data = folder.Path();

  std::vector<double> frameUs;
  double roadWorstUs = 0.0;  // every frame before the last wave is called
  int aliveLeast = 1 << 30, aliveMost = 0;
  bool counting = false;
  double lastWaveSince = -1.0;
  Clock::time_point last{};
  auto onFrame = [&] {
    const Clock::time_point now = Clock::now();
    const double us = std::chrono::duration<double, std::micro>(now - last).count();
    if (counting) frameUs.push_back(us);
    if (lastWaveSince < 0.0 && last != Clock::time_point{}) roadWorstUs = std::max(roadWorstUs, us);
    scenes::KitAutopilotFrame();
    const bool inArena = engine::SceneManager::GetActiveScene().buildIndex == scenes::KitWaveArenaIndex;
    if (WaveHandler* waves = WaveHandler::Singleton.Get(); waves && inArena && lastWaveSince < 0.0 &&
                                                            WaveHandler::WAVE_STATE == WaveHandler::WaveState::waitingForNext) {
      WaveHandler::ACTUAL_WAVE_INDEX = waves->waveNumber - 1;
      waves->timeToNextWave = 0.0f;
      lastWaveSince = engine::Time::GameTimeAsDouble();
    }
    const bool was = counting;
    counting = lastWaveSince >= 0.0 && WaveHandler::WAVE_STATE == WaveHandler::WaveState::inWave &&
               engine::Time::GameTimeAsDouble() - lastWaveSince < kMeasuredSeconds;
    if (was && !counting) engine::Application::Quit();
    if (counting) {
      const int alive = AliveEnemies();
      aliveLeast = std::min(aliveLeast, alive);
      aliveMost = std::max(aliveMost, alive);
    }
    last = Clock::now();
  };
  scenes::RegisterKitScenes();
  scenes::ResetKitAutopilot(scenes::KitWaveArenaIndex);
  app::RunOptions options;
  options.dataDir = data.string();
  options.seconds = 300.0;
  options.seed = 1;
  app::Run(options, {[] { QVX::Basics::KitSceneRegistry::InstallInto(engine::Engine::Current()); }, onFrame});
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (frameUs.empty()) {
    std::printf("kit wave arena, last wave: no frames measured\n");
    return 1;
  }
  double sum = 0.0;
  for (double us : frameUs) sum += us;
  std::printf("kit wave arena, last wave: frames=%zu mean_us=%.0f worst_us=%.0f enemies_alive=%d..%d\n",
              frameUs.size(), sum / static_cast<double>(frameUs.size()),
              *std::max_element(frameUs.begin(), frameUs.end()), aliveLeast, aliveMost);
  std::printf("kit wave arena, the road in, its load and spawns: worst_us=%.0f (goal < %.0f)\n", roadWorstUs,
              kFrameBudgetUs);
  return 0;
}

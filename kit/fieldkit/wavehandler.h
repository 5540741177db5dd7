#pragma once
// Wave mode: a handler that outlives scene loads and runs rounds of enemies in the
// scene it loaded: a countdown, a wave that lasts until enough enemies are killed, and
// after the last wave a short finale and the next scene of its list. The first handler
// keeps the run; one brought in by a later load removes itself. The mode lasts only
// while one of its own scenes (the one it started in, or a listed one) is active:
// anywhere else it ends, banner and all, and kills there count toward no wave.
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace QVX::Armory {
class EnemyRespawner;
class MainHUD;
}  // namespace QVX::Armory

namespace QVX::Fieldkit {

class WaveHandler : public engine::Behaviour {
 public:
  enum class WaveState { loading = 0, waitingForNext = 1, inWave = 2, finishedActualWave = 3, final = 4 };

  static constexpr float WAVE_TEXT_TIME = 4.0f;
  static constexpr float FINISHED_TEXT_TIME = 2.0f;
  static constexpr float COUNTDOWN_TEXT_TIME = 1.0f;
  static constexpr float FINAL_TIME = 4.0f;
  static constexpr float FINAL_TEXT_FROM = 2.0f;  // seconds left when the finale's text starts

  static engine::Handle<WaveHandler> Singleton;
  static inline WaveState WAVE_STATE = WaveState::loading;
  static inline int ACTUAL_WAVE_INDEX = 0;

  int waveNumber = 4;
  float timeBetweenWaves = 30.0f;
  std::vector<int> minEnemiesToKillPerWaveList;
  std::vector<std::string> waveSceneList;  // scenes by name
  float timeToNextWave = 0.0f;
  float timeInFinal = 0.0f;
  int actualSceneIndex = 0;
  std::vector<engine::Handle<QVX::Armory::EnemyRespawner>> enemyRespawnerList;

  void Start() override;
  void Update() override;

  // The kills that end wave `index` (1 past the authored list).
  int KillsToFinish(int index) const;

 private:
  bool InOwnScene() const;
  void EndWaveMode();
  void ResetWaves();
  void ChangeScene(QVX::Armory::MainHUD& hud);
  void CollectRespawners();
  void Step(QVX::Armory::MainHUD& hud);
  std::string startScene_;
};

}  // namespace QVX::Fieldkit

/*
 * Drives endless rounds of enemy waves from one object that outlives scene loads. Update calls
 * Step, whose states run in order: fade the background in and change scene, count down, fight
 * until enough kills, advance the index, and after the last wave show the closing message and load
 * again. Progress is measured by the shared kill counters, while enemies are held back or released
 * through each respawner's allowRespawn. Entering a scene that is neither the start scene nor in
 * waveSceneList ends the mode and destroys the object.
 */
#include "kit/fieldkit/wavehandler.h"

#include <algorithm>

#include "kit/combat/enemies/enemyrespawner.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/fadeable.h"

namespace QVX::Fieldkit {

using QVX::Armory::EnemyRespawner;
using QVX::Armory::MainHUD;
using QVX::Basics::BasicCounters;
using QVX::Generic::Fadeable;

engine::Handle<WaveHandler> WaveHandler::Singleton;

void WaveHandler::Start() {
  // A second handler, such as one met on returning to the start scene, gives way to the one
  // already running and keeps its progress.
  if (Singleton && Singleton.Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  engine::DontDestroyOnLoad(&GetGameObject());
  Singleton.Reset(this);
  // The scene the handler starts in counts as its own even when the list does not name it.
  startScene_ = engine::SceneManager::GetActiveScene().name;
  WAVE_STATE = WaveState::loading;  // a new run starts from its first load
  while (static_cast<int>(minEnemiesToKillPerWaveList.size()) < waveNumber) minEnemiesToKillPerWaveList.push_back(1);
  ResetWaves();
}

void WaveHandler::ResetWaves() {
  ACTUAL_WAVE_INDEX = 0;
  BasicCounters::NUM_KILLED_ENEMIES_PER_SCENE = 0;
  BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 0;
  timeToNextWave = timeBetweenWaves;
}

int WaveHandler::KillsToFinish(int index) const {
  // An index with no entry needs one kill, the same value Start uses to pad a short list.
  if (index < 0 || index >= static_cast<int>(minEnemiesToKillPerWaveList.size())) return 1;
  return minEnemiesToKillPerWaveList[static_cast<size_t>(index)];
}

void WaveHandler::Update() {
  // Stops a duplicate, or a handler that has ended its mode, from stepping the shared counters.
  if (Singleton.Get() != this) return;
  if (!InOwnScene()) return EndWaveMode();
  MainHUD* hud = MainHUD::Singleton.Get();
  if (hud && hud->WaveBG) Step(*hud);
}

bool WaveHandler::InOwnScene() const {
  const std::string active = engine::SceneManager::GetActiveScene().name;
  return active == startScene_ || std::find(waveSceneList.begin(), waveSceneList.end(), active) != waveSceneList.end();
}

// Left for a scene of no wave: the banner goes and the next visit starts afresh.
void WaveHandler::EndWaveMode() {
  engine::Debug::Log("Wave mode ends: " + engine::SceneManager::GetActiveScene().name + " has no waves");
  if (MainHUD* hud = MainHUD::Singleton.Get())
    if (Fadeable* background = hud->WaveBG.Get()) {
      background->SetFading(0.0f);
      background->GetGameObject().SetActive(false);
    }
  WAVE_STATE = WaveState::loading;
  ResetWaves();
  enemyRespawnerList.clear();
  // Cleared so that another handler can take over when it starts.
  Singleton.Reset();
  engine::Destroy(&GetGameObject());
}

void WaveHandler::CollectRespawners() {
  enemyRespawnerList.clear();
  for (EnemyRespawner* respawner : engine::GameObject::FindObjectsOfType<EnemyRespawner>(true))
    enemyRespawnerList.emplace_back(respawner);
}

void WaveHandler::Step(MainHUD& hud) {
  Fadeable& background = *hud.WaveBG.Get();
  const float dt = engine::Time::DeltaTime();
  // Waves are numbered from 0 inside and from 1 on screen. The text is made before the switch, so
  // it names the wave the state began with.
  const std::string wave = std::to_string(ACTUAL_WAVE_INDEX + 1);
  switch (WAVE_STATE) {
    case WaveState::loading:
      background.GetGameObject().SetActive(true);
      background.IncrementFading();
      if (background.GetFading() >= 1.0f) {
        // The state is set before ChangeScene, which returns early when there is no scene to load;
        // the waves then play in the current scene.
        WAVE_STATE = WaveState::waitingForNext;
        ACTUAL_WAVE_INDEX = 0;
        ChangeScene(hud);
      }
      break;
    case WaveState::waitingForNext:
      background.DecrementFading();
      if (background.GetFading() <= 0.0f) background.GetGameObject().SetActive(false);
      // Collected again every frame of the countdown, so respawners that appear with a newly
      // loaded scene are held back too.
      CollectRespawners();
      for (const auto& respawner : enemyRespawnerList)
        if (EnemyRespawner* r = respawner.Get()) r->allowRespawn = false;
      if (timeToNextWave > 0.0f) {
        // The cast drops the fraction: 5.7 seconds shows as 5, and the last second shows as 0.
        hud.ShowSecondaryMessage(std::to_string(static_cast<int>(timeToNextWave)) + " seconds left to next wave",
                                 COUNTDOWN_TEXT_TIME);
        timeToNextWave -= dt;
      } else {
        hud.ShowSecondaryMessage("WAVE " + wave + "!", WAVE_TEXT_TIME);
        // Kills made during the countdown do not count toward the wave.
        BasicCounters::NUM_KILLED_ENEMIES_PER_SCENE = 0;
        BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 0;
        WAVE_STATE = WaveState::inWave;
      }
      break;
    case WaveState::inWave:
      // The scene was loaded again (a restart): its respawners are new ones.
      if (std::any_of(enemyRespawnerList.begin(), enemyRespawnerList.end(), [](const auto& r) { return !r; }))
        CollectRespawners();
      for (const auto& respawner : enemyRespawnerList) {
        EnemyRespawner* r = respawner.Get();
        if (!r) continue;
        const float index = static_cast<float>(ACTUAL_WAVE_INDEX);
        // Both ends are included and count from 0: a range of 0 to 2 is active in the waves shown
        // as 1, 2 and 3.
        r->allowRespawn = r->waveIndexRange.x <= index && index <= r->waveIndexRange.y;
      }
      if (BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE >= KillsToFinish(ACTUAL_WAVE_INDEX)) {
        hud.ShowSecondaryMessage("WAVE " + wave + " FINISHED!", FINISHED_TEXT_TIME);
        WAVE_STATE = WaveState::finishedActualWave;
      }
      break;
    case WaveState::finishedActualWave:
      BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 0;
      timeToNextWave = timeBetweenWaves;
      ++ACTUAL_WAVE_INDEX;
      // With waveNumber 3, the index goes to 1 and 2 and waits for the next wave each time; at 3
      // the final begins.
      if (ACTUAL_WAVE_INDEX >= waveNumber) {
        timeInFinal = FINAL_TIME;
        WAVE_STATE = WaveState::final;
      } else {
        WAVE_STATE = WaveState::waitingForNext;
      }
      break;
    case WaveState::final:
      // timeInFinal counts down from FINAL_TIME, so the message starts only once it has dropped to
      // FINAL_TEXT_FROM and is renewed each frame until the state changes.
      if (timeInFinal <= FINAL_TEXT_FROM) hud.ShowSecondaryMessage("NEW CHALLENGE ACCEPTED!", FINAL_TIME);
      if (timeInFinal <= 0.0f) WAVE_STATE = WaveState::loading;
      timeInFinal -= dt;
      break;
  }
}

// The index moves on before the load: with several scenes listed the first load takes
// the second entry.
void WaveHandler::ChangeScene(MainHUD& hud) {
  if (waveSceneList.empty()) {
    engine::Debug::Log("NOTE -> WaveHandler has no scene to load");
    return;
  }
  const int count = static_cast<int>(waveSceneList.size());
  // Wraps around the list, and the added count keeps a negative index in range. With 3 scenes, 2
  // becomes 0, and -5 becomes -4, then -1, then 2.
  actualSceneIndex = ((actualSceneIndex + 1) % count + count) % count;
  if (Fadeable* background = hud.WaveBG.Get()) {
    background->GetGameObject().SetActive(true);
    // Fully covered at the change of scene; the countdown state then fades the background out.
    background->SetFading(1.0f);
  }
  engine::SceneManager::LoadScene(waveSceneList[static_cast<size_t>(actualSceneIndex)]);
  // The handler survives the load, so its index, kill counters and countdown have to be reset by
  // hand.
  ResetWaves();
}

}  // namespace QVX::Fieldkit

// Wave mode: the handler that outlives loads, its countdown, waves by respawner range,
// the finale and the next listed scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/combat/enemies/enemyrespawner.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/wavehandler.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/fadeable.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/kit/foundations/kitfixture.h"

namespace {

using QVX::Armory::EnemyRespawner;
using QVX::Armory::MainHUD;
using QVX::Basics::BasicCounters;
using QVX::Fieldkit::WaveHandler;
using WaveState = WaveHandler::WaveState;

// A scene of no waves: the HUD (with its wave background or without) and the kill counters.
void BuildHudAndCounters(bool withWaveBackground = true) {
  if (withWaveBackground) {
    // The background and the message text exist before MainHUD is added, so the component can find
    // them as soon as it looks.
    engine::GameObject* wave = engine::GameObject::Create("WaveBG");
    wave->AddComponent<engine::Image>();
    wave->AddComponent<QVX::Generic::Fadeable>()->fading = 0.0f;
  }
  engine::GameObject* hud = engine::GameObject::Create("HUD");
  engine::GameObject::Create("SecondaryMessage", &hud->GetTransform())->AddComponent<engine::Text>();
  hud->AddComponent<MainHUD>();
  engine::GameObject::Create("BasicCounters")->AddComponent<BasicCounters>();
}

// An arena: the HUD with its wave background, the kill counters, a respawner for the
// first wave and one for waves 2-4, and a wave handler of its own.
void BuildArena(bool withWaveBackground) {
  BuildHudAndCounters(withWaveBackground);
  // A range holds zero-based wave indices, both ends included: {0, 0} covers the first wave and
  // {1, 3} covers waves 2 to 4.
  const engine::Vector2 ranges[] = {{0, 0}, {1, 3}};
  for (const engine::Vector2& range : ranges) {
    auto* respawner = engine::GameObject::Create("Respawner")->AddComponent<EnemyRespawner>();
    respawner->waveIndexRange = range;
  }
  auto* handler = engine::GameObject::Create("WaveHandler")->AddComponent<WaveHandler>();
  // The one listed count belongs to the first wave. The handler pads the list with 1s to {5, 1, 1,
  // 1}, so each later wave ends after one kill.
  handler->minEnemiesToKillPerWaveList = {5};
  // The order matters: the handler moves its index before it loads, so the first load goes to
  // entry 1, "Arena", and the load after the finale wraps to entry 0, "Next".
  handler->waveSceneList = {"Next", "Arena"};
}

// The wave state and kill counts are statics that scene loads don't clear by themselves. The tests
// drive the mode by writing the kill count and stepping frames, then read the state, the HUD text
// and the respawners.
class WaveTest : public KitTest {
 protected:
  WaveTest() {
    engine_.RegisterScene(0, "Arena", [] { BuildArena(true); });
    engine_.RegisterScene(1, "Next", [] { BuildArena(true); });
    engine_.RegisterScene(2, "Bare", [] { BuildArena(false); });
    // City has a wave background but no wave handler, so any banner or countdown seen there would
    // come from a handler that outlived its arena.
    engine_.RegisterScene(3, "City", [] { BuildHudAndCounters(); });
  }
  ~WaveTest() override {
    // Static counts outlive the test's engine. Left alone, kills from one test could end a wave in
    // the next.
    BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 0;
    BasicCounters::NUM_KILLED_ENEMIES_PER_SCENE = 0;
  }

  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Frames(2);  // the load, then the first frame of its objects
  }
  // Frames until the state is reached (at most `limit`), noting each new message.
  bool RunUntil(WaveState state, int limit = 400) {
    // The state is checked before each step, so one that is already reached costs no frame. At
    // 0.125 s a frame, 400 frames are 50 s, enough for the 30 s countdown.
    for (int i = 0; i < limit && WaveHandler::WAVE_STATE != state; ++i) {
      Frames(1);
      Note();
    }
    return WaveHandler::WAVE_STATE == state;
  }
  void Note() {
    MainHUD* hud = MainHUD::Singleton.Get();
    const std::string text = hud && hud->SecondaryMessage ? hud->SecondaryMessage->GetText() : "";
    // A message that stays up for many frames is recorded once, because it is compared with the
    // last entry. The list therefore gives the order in which messages appeared.
    if (!text.empty() && (texts_.empty() || texts_.back() != text)) texts_.push_back(text);
  }
  // The flags follow the order of FindObjectsOfType. The tests expect the first wave's respawner
  // first, as BuildArena makes it.
  std::vector<bool> Allowed() {
    std::vector<bool> allowed;
    for (EnemyRespawner* r : engine::GameObject::FindObjectsOfType<EnemyRespawner>()) allowed.push_back(r->allowRespawn);
    return allowed;
  }
  bool Has(const std::string& text) const { return std::find(texts_.begin(), texts_.end(), text) != texts_.end(); }

  ConfigFolder config_;
  std::vector<std::string> texts_;
};

TEST_F(WaveTest, TheFirstHandlerLoadsTheSecondListedSceneAndKeepsItsStateThere) {
  Load("Arena");
  WaveHandler* first = WaveHandler::Singleton.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->minEnemiesToKillPerWaveList, (std::vector<int>{5, 1, 1, 1})) << "padded with 1 to 4 waves";
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveState::loading);
  ASSERT_TRUE(RunUntil(WaveState::waitingForNext));
  // Two more frames, as in Load, let the new scene and the first frame of its objects go by before
  // the checks.
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Arena") << "the index moved to entry 1 before the load";
  EXPECT_EQ(first->actualSceneIndex, 1);
  // The same pointer after the load shows that the handler itself was carried over, not replaced
  // by a new one with copied values.
  EXPECT_EQ(WaveHandler::Singleton.Get(), first);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<WaveHandler>().size(), 1u) << "the scene's own handler went";
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveState::waitingForNext);
  EXPECT_EQ(Allowed(), (std::vector<bool>{false, false})) << "no respawning while waiting";
}

TEST_F(WaveTest, FourWavesThenTheFinaleAndTheNextListedScene) {
  Load("Arena");
  ASSERT_TRUE(RunUntil(WaveState::waitingForNext));
  // Clearing the list makes its first entries the countdown's own, so front() and texts_[1] can be
  // compared with exact seconds.
  texts_.clear();
  Frames(1);
  Note();
  ASSERT_FALSE(texts_.empty());
  EXPECT_EQ(texts_.front(), "30 seconds left to next wave");
  ASSERT_TRUE(RunUntil(WaveState::inWave));
  EXPECT_EQ(texts_[1], "29 seconds left to next wave");
  EXPECT_EQ(texts_.back(), "WAVE 1!");
  // RunUntil stops on the frame in which the wave begins, so the counter still holds its full
  // value.
  EXPECT_EQ(MainHUD::Singleton->secondaryMessageCounter, 4.0f);
  // The respawners are read one frame after the state changes, which gives the handler time to
  // apply it to them.
  Frames(1);
  EXPECT_EQ(Allowed(), (std::vector<bool>{true, false})) << "wave index 0 is the first respawner's";

  BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 4;
  Frames(4);
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveState::inWave) << "the first wave takes 5 kills";
  // Reaching the count is enough: 4 of 5 kills keep the wave going and the fifth ends it within
  // three frames.
  BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 5;
  ASSERT_TRUE(RunUntil(WaveState::waitingForNext, 3));
  EXPECT_TRUE(Has("WAVE 1 FINISHED!"));
  EXPECT_EQ(WaveHandler::ACTUAL_WAVE_INDEX, 1);
  // The count starts again at zero, so kills from one wave can't help to finish the next.
  EXPECT_EQ(BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE, 0);

  // The loop counts waves from 1 while the handler's index starts at 0, so waves 2 to 4 are
  // indices 1 to 3, the second respawner's range. The fourth leads to the finale instead of
  // another countdown.
  for (int wave = 2; wave <= 4; ++wave) {
    ASSERT_TRUE(RunUntil(WaveState::inWave)) << wave;
    Frames(1);
    EXPECT_EQ(Allowed(), (std::vector<bool>{false, true})) << wave;
    BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 1;
    ASSERT_TRUE(RunUntil(wave < 4 ? WaveState::waitingForNext : WaveState::final, 3)) << wave;
    EXPECT_TRUE(Has("WAVE " + std::to_string(wave) + " FINISHED!"));
  }
  EXPECT_EQ(WaveHandler::Singleton->timeInFinal, 4.0f);
  // The finale starts at 4 s and its message is due with 2 s left. Eight frames of 0.125 s leave 3
  // s, which is too early.
  Frames(8);  // 1 s: not yet 2 s left
  Note();
  EXPECT_FALSE(Has("NEW CHALLENGE ACCEPTED!"));
  // 40 frames are 5 s, more than the 3 s that remain.
  ASSERT_TRUE(RunUntil(WaveState::loading, 40));
  EXPECT_TRUE(Has("NEW CHALLENGE ACCEPTED!"));
  ASSERT_TRUE(RunUntil(WaveState::waitingForNext));
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Next") << "the list wraps to its first entry";
  EXPECT_EQ(WaveHandler::ACTUAL_WAVE_INDEX, 0);
}

TEST_F(WaveTest, LeavingForASceneOfNoWavesEndsTheModeAndItsBanner) {
  Load("Arena");
  ASSERT_TRUE(RunUntil(WaveState::inWave));
  Load("City");
  EXPECT_FALSE(WaveHandler::Singleton) << "the mode ended with its arena";
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<WaveHandler>().empty());
  EXPECT_TRUE(log_.Contains("Wave mode ends: City has no waves"));
  texts_.clear();
  BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 40;  // kills here count toward nothing
  // 50 s is longer than the 30 s countdown, so a handler still at work would have started a wave
  // by now.
  Frames(400);
  Note();
  EXPECT_TRUE(texts_.empty()) << "no countdown or wave text: " << (texts_.empty() ? "" : texts_.front());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "City") << "no wave load over the city";
  EXPECT_FALSE(MainHUD::Singleton->WaveBG->GetGameObject().ActiveSelf()) << "no banner";

  // Back in the arena, a new mode starts from its first load.
  Load("Arena");
  ASSERT_TRUE(WaveHandler::Singleton);
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveState::loading);
  EXPECT_EQ(WaveHandler::ACTUAL_WAVE_INDEX, 0);
}

TEST_F(WaveTest, AnArenaLoadedAgainMidWaveLetsOnlyTheWavesRespawnersWork) {
  Load("Arena");
  ASSERT_TRUE(RunUntil(WaveState::inWave));
  // The handler keeps its state across this load while the respawners are new objects, so the
  // wave's choice has to be applied to them again.
  Load("Arena");  // the restart after a death, or the HUD's reload
  ASSERT_EQ(WaveHandler::WAVE_STATE, WaveState::inWave);
  Frames(1);
  EXPECT_EQ(Allowed(), (std::vector<bool>{true, false})) << "the new scene's respawners, by wave";
}

TEST_F(WaveTest, NothingHappensWithoutTheWaveBackground) {
  Load("Bare");
  // The state has to remain at loading for these 5 s, and no listed scene may be loaded in place
  // of this one.
  Frames(40);
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveState::loading);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Bare");
}

}  // namespace

/*
 * Loads a scene that holds the kill counters, sets the static counts and moves to an empty scene:
 * the total since the start survives, the other two return to zero.
 */
#include "kit/foundations/basiccounters.h"

#include "kitfixture.h"

using QVX::Basics::BasicCounters;

TEST(BasicCounters, SceneEndResetsThePerSceneAndPerWaveCounts) {
  engine::Debug::SetQuiet(true);
  engine::Engine engine;
  engine.RegisterScene(0, "Arena", [] { engine::GameObject::Create("Counters")->AddComponent<BasicCounters>(); });
  // This scene has no counters, so nothing here could do the resetting.
  engine.RegisterScene(1, "Next", [] {});
  engine.RequestLoad(0, false);
  engine.Step(0.125f);
  BasicCounters::NUM_KILLED_ENEMIES_SINCE_START = 12;
  BasicCounters::NUM_KILLED_ENEMIES_PER_SCENE = 7;
  BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 3;
  engine.RequestLoad(1, false);
  engine.Step(0.125f);
  EXPECT_EQ(BasicCounters::NUM_KILLED_ENEMIES_SINCE_START, 12);
  EXPECT_EQ(BasicCounters::NUM_KILLED_ENEMIES_PER_SCENE, 0);
  EXPECT_EQ(BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE, 0);
}

#pragma once
// The wave arena booted on its own, in frames of 0.05 s.
#include "scenes/kit/kitwavearena.h"
#include "tests/scenes/kit/kitscenefixture.h"

class WaveArenaFixture : public KitSceneTest {
 protected:
  WaveArenaFixture() : KitSceneTest(0.05f) {}
  void SetUp() override { ASSERT_TRUE(Boot(scenes::KitWaveArenaIndex)); }
};

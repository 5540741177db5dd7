#pragma once
// The kit's demo level booted on its own (no scene connector), in frames of 0.02 s.
#include "scenes/kit/kittestscene.h"
#include "tests/scenes/kit/kitscenefixture.h"

class KitTestSceneTest : public KitSceneTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Boot(scenes::KitTestSceneIndex)); }  // on its own, no connector
};

#pragma once
// The kit's demo level booted on its own (no scene connector), in frames of 0.02 s.
#include <gtest/gtest.h>

#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kittestscene.h"
#include "tests/kit/combat/configfolder.h"

class KitTestSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetQuiet(true);
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitTestSceneIndex));  // on its own, no connector
  }
  void TearDown() override { QVX::Basics::KitSceneRegistry::Clear(); }
  void Frames(int n) { engine_.StepFrames(n, 0.02f); }

  ConfigFolder config_;
  engine::Engine engine_;
  engine::LogCapture log_;
};

#pragma once
// The wave arena booted on its own, in frames of 0.05 s.
#include <gtest/gtest.h>

#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kitwavearena.h"
#include "tests/kit/combat/configfolder.h"

class WaveArenaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetQuiet(true);
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitWaveArenaIndex));
  }
  void TearDown() override { QVX::Basics::KitSceneRegistry::Clear(); }
  void Frames(int n) { engine_.StepFrames(n, 0.05f); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  ConfigFolder config_;
  engine::Engine engine_;
  engine::LogCapture log_;
};

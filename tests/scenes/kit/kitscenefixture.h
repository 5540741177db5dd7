#pragma once
// A fresh engine with the kit's scene list, its config in a folder of its own; Boot
// starts one of the kit's scenes on its own (0: the scene connector, then the menus).
#include <gtest/gtest.h>

#include <string>

#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "scenes/kit/kitscenes.h"
#include "tests/kit/combat/configfolder.h"

class KitSceneTest : public ::testing::Test {
 protected:
  explicit KitSceneTest(float frame = 0.02f) : frame_(frame) {
    engine::Debug::SetQuiet(true);
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
  }
  ~KitSceneTest() override { QVX::Basics::KitSceneRegistry::Clear(); }

  static bool Boot(int index) { return QVX::Basics::KitSceneRegistry::Boot(index); }
  void Frames(int n) { engine_.StepFrames(n, frame_); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

  ConfigFolder config_;  // the HUD reads the kit's config file
  engine::Engine engine_;
  engine::LogCapture log_;

 private:
  float frame_;
};

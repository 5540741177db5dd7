#pragma once
// A fresh engine per test with its input service; frames of a known step.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"

namespace engine::testing {

struct QuietLog {
  QuietLog() { Debug::SetQuiet(true); }
};

class InputTest : public ::testing::Test {
 protected:
  void Frame(float dt = 0.1f) { engine.Step(dt); }

  QuietLog quiet;
  Engine engine;
  InputSystem& input = engine.Service<InputSystem>();
  InputState& state = input.State();
  LogCapture log;
};

}  // namespace engine::testing

#pragma once
// A fresh engine per test, quiet logs captured, and frames of a known length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/input/virtualinput.h"

class KitTest : public ::testing::Test {
 protected:
  KitTest() { engine::Debug::SetQuiet(true); }
  // Powers of two keep the sums of frame times exact.
  void Frames(int n, float dt = 0.125f) { engine_.StepFrames(n, dt); }
  // Objects made between Build calls wake together at the end, after fields are set.
  template <class F>
  void Build(F&& f) {
    engine_.BeginBuild();
    f();
    engine_.EndBuild();
  }

  // Presses or releases a virtual button as an on-screen control would.
  static void Hold(const char* button, bool held) {
    engine::VirtualInput::RegisterButton(button);
    if (held)
      engine::VirtualInput::SetButtonDown(button);
    else
      engine::VirtualInput::SetButtonUp(button);
  }

  engine::Engine engine_;
  engine::LogCapture log_;
  std::vector<std::string> calls_;  // what the recording components saw, in order
};

#pragma once
// A fresh engine per test, quiet logs captured, and frames of a known length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"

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

  engine::Engine engine_;
  engine::LogCapture log_;
  std::vector<std::string> calls_;  // what the recording components saw, in order
};

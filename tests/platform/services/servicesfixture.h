#pragma once
// An engine to step, null providers everywhere, and the log captured.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/services.h"

namespace engine::testing {

class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture() {
    Debug::SetQuiet(true);
    Services::Reset();
  }
  ~ServicesFixture() override { Services::Reset(); }
  void Step(int frames = 1) { engine_.StepFrames(frames, 0.02f); }
  uint64_t Frame() const { return engine_.TimeData().frameCount; }

  LogCapture log_;
  Engine engine_;
};

}  // namespace engine::testing

#pragma once
// One engine and a frame pump with an exact dt, for the render tests.
#include <gtest/gtest.h>

#include "platform/core/core.h"

namespace rendertest {

class RenderTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;  // exact in binary, so clocks are exact

  RenderTest() { engine::Debug::SetQuiet(true); }

  void Pump(int frames = 1, float dt = kDt) { eng.StepFrames(frames, dt); }
  static engine::GameObject* Make(std::string name = "Thing") { return engine::GameObject::Create(std::move(name)); }

  engine::LogCapture log;
  engine::Engine eng;
};

inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), engine::Vector3(eps)));
}

}  // namespace rendertest

#pragma once
// One engine, a log capture and a frame pump with an exact dt, for the tween tests.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweensystem.h"

namespace tweentest {

// Receives tween callbacks by name.
class Gauge : public engine::Component {
 public:
  float value = -1.0f;
  int done = 0;
  void SetValue(float v) { value = v; }
  void Done() { ++done; }
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetValue", &Gauge::SetValue);
    t.Add("Done", &Gauge::Done);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;  // exact in binary, so tween clocks are exact

  TweenTest() { engine::Debug::SetQuiet(true); }

  void Pump(int frames = 1, float dt = kDt) { eng.StepFrames(frames, dt); }
  static engine::GameObject* Make(std::string name = "Mover", engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(std::move(name), parent);
  }
  // A linear one-second pass: positions are easy to state.
  static engine::TweenArgs Linear(engine::TweenArgs a = {}) {
    a.easeType = engine::EaseType::linear;
    return a;
  }
  static float X(engine::GameObject* o) { return o->GetTransform().Position().x; }

  engine::LogCapture log;
  engine::Engine eng;
};

inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), engine::Vector3(eps)));
}

}  // namespace tweentest

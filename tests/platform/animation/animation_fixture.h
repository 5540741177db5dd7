#pragma once
// One engine, a log capture and a frame pump with an exact dt, for the animation tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/core/core.h"

namespace animtest {

// Receives animation events by name and notes them in order.
class Listener : public engine::Component {
 public:
  std::vector<std::string> heard;
  void Step() { heard.push_back("Step"); }
  void Land() { heard.push_back("Land"); }
  void Shout(std::string what) { heard.push_back("Shout " + what); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& h : heard) n += h == what ? 1 : 0;
    return n;
  }
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Step", &Listener::Step);
    t.Add("Land", &Listener::Land);
    t.Add("Shout", &Listener::Shout);
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;  // exact in binary, so clocks are exact

  AnimationTest() { engine::Debug::SetQuiet(true); }

  void Pump(int frames = 1, float dt = kDt) { eng.StepFrames(frames, dt); }
  static engine::GameObject* Make(std::string name = "Hero") { return engine::GameObject::Create(std::move(name)); }

  engine::LogCapture log;
  engine::Engine eng;
};

}  // namespace animtest

#pragma once
#include <string>

#include "platform/core/core.h"

namespace scenes {

// Runs the demo's timeline: a countdown routine, then a delayed switch to `nextScene`.
class DemoDirector : public engine::Behaviour {
 public:
  std::string nextScene;
  int countdown = 3;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SwitchScene", &DemoDirector::SwitchScene);
    t.Add("Countdown", &DemoDirector::Countdown);
  }

  void Start() override;
  engine::Routine Countdown();
  void SwitchScene();
};

}  // namespace scenes

#pragma once
// The orbit range's trigger: key F sends "fire" to its own object, where the barrel
// answers it, and counts the volley.
#include "platform/core/core.h"
#include "platform/core/runstats.h"
#include "platform/input/input.h"

namespace scenes {

class RigTrigger : public engine::Behaviour {
 public:
  void Update() override {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F)) return;
    GetGameObject().SendMessage("fire");
    engine::RunStats::Add("volleys", 1);
  }
};

}  // namespace scenes

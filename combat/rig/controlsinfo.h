#pragma once
// The rig's help text, toggled with Tab; the second text goes for good the first time
// the help is hidden.
#include "platform/core/core.h"

namespace rig {

class ControlsInfo : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Text01, Text02;
  bool ShowHide = true;

  void Update() override;
};

}  // namespace rig

#pragma once
// The rig's grenade counter, drawn at the lower left.
#include "platform/core/core.h"
#include "platform/ui/immediategui.h"

namespace rig {

class GrenadeSlot : public engine::Behaviour {
 public:
  int grenadeQuantity = 3;
  engine::GUIStyle mystyle;

  void LateUpdate() override;
};

}  // namespace rig

#pragma once
// The rig gun's sway: it lags the mouse by a little and tilts with it.
#include "platform/core/core.h"

namespace rig {

class WeaponSway : public engine::Behaviour {
 public:
  float amount = 0.02f, maxAmount = 0.03f, Smooth = 3.0f, tiltAngle = 2.0f, SmoothRotation = 2.0f;
  engine::Vector3 def{0.0f};

  void Start() override { def = GetTransform().LocalPosition(); }
  void Update() override;
};

}  // namespace rig

#pragma once
// A muzzle-flash light that flickers while its object is on.
#include "platform/core/core.h"
#include "platform/render/light.h"

namespace rig {

class LightFlickering : public engine::Behaviour {
 public:
  engine::Handle<engine::Light> MuzzleFlashLight;
  float minWaitTime = 0.01f, maxWaitTime = 0.05f;

  void OnEnable() override;
};

}  // namespace rig

#pragma once
// The rig's two muzzle flashes: off until the gun fires; while on, shown, spun to a
// random angle each frame and flickered. The second is the same effect on another mesh.
#include "platform/core/core.h"
#include "platform/render/renderer.h"

namespace rig {

class MuzzzleFlash1 : public engine::Behaviour {
 public:
  engine::Handle<engine::Renderer> muzzleflash;
  float minWaitTime = 0.01f, maxWaitTime = 0.03f;

  void Start() override;
  void OnEnable() override;
  void Update() override;
};

class MuzzzleFlash2 : public MuzzzleFlash1 {};

}  // namespace rig

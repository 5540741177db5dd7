#pragma once
// A free camera for looking around a scene while authoring it: the mouse turns it, W A
// S D move it in its own axes, left Shift speeds it up the longer it is held, and
// Space keeps its height.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericFlyingCamera : public engine::Behaviour {
 public:
  float mainSpeed = 100.0f;
  float shiftAdd = 250.0f;
  float maxShift = 1000.0f;
  float camSens = 0.25f;
  engine::Vector3 lastMouse{255.0f, 255.0f, 255.0f};
  float totalRun = 1.0f;

  void Update() override;
};

}  // namespace QVX::Generic

#pragma once
// Widens a camera's field of view while its owner runs and brings it back: the two
// routines pick up from wherever the other one left the kick.
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {

class Camera;

class FOVKick {
 public:
  float FOVIncrease = 3.0f;     // degrees added at the full kick
  float TimeToIncrease = 1.0f;  // seconds from none to the full kick
  float TimeToDecrease = 1.0f;  // seconds from the full kick back to none

  // Remembers the camera and its field of view as the resting one.
  void Setup(Camera* camera);
  Routine FOVKickUp();
  Routine FOVKickDown();

  float OriginalFov() const { return originalFov_; }
  float Amount() const { return amount_; }  // 0 resting .. 1 full kick

 private:
  void Apply();

  Handle<Camera> camera_;
  float originalFov_ = 60.0f;
  float amount_ = 0.0f;
};

}  // namespace engine

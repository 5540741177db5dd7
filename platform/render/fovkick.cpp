/*
 * Eases a camera's field of view through one shared amount that either routine moves a frame at a
 * time. Running both together would make them pull against each other.
 */
#include "platform/render/fovkick.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace engine {

void FOVKick::Setup(Camera* camera) {
  camera_.Reset(camera);
  // Read while the view is at rest; otherwise a widened view would become the resting one.
  if (camera) originalFov_ = camera->FieldOfView();
  amount_ = 0.0f;
}

void FOVKick::Apply() {
  if (Camera* camera = camera_.Get())
    camera->SetFieldOfView(originalFov_ + FOVIncrease * Mathf::SmoothStep(0.0f, 1.0f, amount_));
}

Routine FOVKick::FOVKickUp() {
  while (amount_ < 1.0f) {
    // A time of zero or less jumps straight to the full kick instead of dividing by it.
    amount_ = TimeToIncrease > 0.0f ? std::min(1.0f, amount_ + Time::DeltaTime() / TimeToIncrease) : 1.0f;
    Apply();
    co_await NextFrame();
  }
}

Routine FOVKick::FOVKickDown() {
  while (amount_ > 0.0f) {
    amount_ = TimeToDecrease > 0.0f ? std::max(0.0f, amount_ - Time::DeltaTime() / TimeToDecrease) : 0.0f;
    Apply();
    co_await NextFrame();
  }
}

}  // namespace engine

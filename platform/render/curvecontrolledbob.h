#pragma once
// The walking head bob: the camera sways sideways and up and down around where it was
// set up, one sway cycle per stride interval at the speed it is given.
#include "platform/core/mathf.h"

namespace engine {

class Transform;

class CurveControlledBob {
 public:
  float HorizontalBobRange = 0.1f;
  float VerticalBobRange = 0.1f;
  float VerticaltoHorizontalRatio = 2.0f;  // vertical sways per sideways sway

  // Remembers the camera's local position and the distance of one stride.
  void Setup(const Transform& camera, float bobBaseInterval);
  // Moves the cycle on by speed over this frame and answers the camera's local position.
  Vector3 DoHeadBob(float speed);

 private:
  Vector3 originalCameraPosition_{0.0f};
  float bobBaseInterval_ = 0.0f;
  float cyclePositionX_ = 0.0f;  // 0..1, one full sway
  float cyclePositionY_ = 0.0f;
};

}  // namespace engine

#pragma once
// A mouse orbit camera around `TargetLookAt`: drag with the left button to turn, the
// wheel to come closer or go back.
#include "platform/core/core.h"

namespace rig {

class CameraDefault : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> TargetLookAt;
  float Distance = 5.0f, DistanceMin = 3.0f, DistanceMax = 10.0f;
  float X_MouseSensitivity = 5.0f, Y_MouseSensitivity = 5.0f, MouseWheelSensitivity = 5.0f;
  float Y_MinLimit = -40.0f, Y_MaxLimit = 80.0f;
  float DistanceSmooth = 0.05f, X_Smooth = 0.05f, Y_Smooth = 0.1f;
  float mouseX = 0.0f, mouseY = 0.0f, startingDistance = 0.0f, desiredDistance = 0.0f;
  engine::Vector3 desiredPosition{0.0f}, position{0.0f};

  void Start() override;
  void LateUpdate() override;
  void Reset();

 private:
  float velDistance_ = 0.0f, velX_ = 0.0f, velY_ = 0.0f, velZ_ = 0.0f;
};

}  // namespace rig

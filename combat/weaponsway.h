#pragma once
// Tilts the view model against fast turns of the camera, less while aiming.
#include "platform/core/core.h"

class weaponSway : public engine::Behaviour {
 public:
  float maxrotate = 15.0f;  // degrees of tilt at most, a sixth of it while aiming
  float speed = 2.0f;
  float smooth = 0.3f;
  engine::Handle<engine::GameObject> myCamera;  // the player camera
  bool doaim = false;                           // set by the gun in hand

  engine::Vector3 originalLocalRot{0.0f};
  engine::Vector3 prevRotation{0.0f};
  float Xtilt = 0.0f;
  float Ytilt = 0.0f;
  float clamp = 15.0f;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 CameraAngles() const;
};

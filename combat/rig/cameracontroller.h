#pragma once
// The rig's mouse look: pitch on the camera (held within straight up and down), yaw on
// the body, and a shake while an explosion is near.
#include "platform/core/core.h"
#include "platform/render/camera.h"

namespace rig {

class CameraController : public engine::Behaviour {
 public:
  static constexpr float kShakeReach = 25.0f;

  engine::Handle<engine::GameObject> playerBody, activeObject;
  float mouseSensitivity = 2.0f, shakePower = 0.1f, shakeDuration = 0.5f, slowdownAmount = 1.0f;
  bool canShake = false;
  engine::Handle<engine::Camera> mainCamera;
  engine::Vector3 startPosition{0.0f};
  float initialDuration = 0.0f, xAxisClamp = 0.0f;

  void Awake() override;
  void Update() override;
};

}  // namespace rig

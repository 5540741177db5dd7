#pragma once
// A trigger behind a camera that notices obstacles between the camera and what it
// follows. The hero's camera slides forward to nearestZPosition while one is there;
// the vehicle camera is told, and pulls in by itself.
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Generic {

class GenericVehicleCamera;

class ThirdPersonCameraAdapter : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> cameraTransform;  // the camera it protects
  float nearestZPosition = -0.1f;
  float adaptationSpeed = 4.0f;
  engine::Vector3 basePosition{0.0f};
  float somethingBehindCounter = 0.0f;
  engine::Handle<GenericVehicleCamera> actualCamera;

  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;

  // Whether a collider in the trigger counts as an obstacle for this camera.
  bool IsObstacle(const engine::Collider& other) const;
};

}  // namespace QVX::Generic

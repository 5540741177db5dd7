#pragma once
// The one camera that follows whichever vehicle is driven: five camera types cycled by
// a key or the "ChangeCamera" button, the vehicle's own offsets on top, a damped
// follow of yaw and height, and a pull-in while something stands between camera and
// vehicle. A motorbike is followed after the frame's updates (it leans and moves in
// them), every other vehicle in each physics step.
#include "platform/core/core.h"
#include "platform/input/keycode.h"

namespace QVX::Generic {

class GenericVehicleController;

class GenericVehicleCamera : public engine::Behaviour {
 public:
  enum class CameraType { normal = 0, lateral = 1, flying = 2, specialFixed = 3, extraClose = 4 };
  static constexpr int kCameraTypeCount = 5;
  static constexpr float kPullSpeed = 9.0f;  // units per second, in and out
  static inline const engine::Vector3 CAMERA_FOCUS_POINT_BASE{0.0f, 2.0f, -2.0f};

  static engine::Handle<GenericVehicleCamera> Singleton;

  engine::KeyCode cameraKeyCode = engine::KeyCode::C;
  engine::Handle<GenericVehicleController> vehicleController;
  bool allowCameraAdapter = true;
  CameraType cameraType = CameraType::normal;
  float minHeight = 0.0f;
  float maxHeight = 2.0f;
  float height = 1.0f;
  engine::Handle<engine::GameObject> target;
  float distance = 7.0f;
  float lateralDistance = 0.0f;
  float heightDamping = 9.0f;
  float rotationDamping = 9.0f;
  engine::Vector3 focusPointBase = CAMERA_FOCUS_POINT_BASE;
  float focusPercetange = 1.0f;
  bool rotationAllowed = false;
  engine::Vector3 actualRotation{0.0f};
  engine::Vector3 extraRotationTarget{0.0f};
  engine::Vector3 extraRotationActual{0.0f};
  float timeBeforeDetectCameraCollisions = 2.0f;
  float somethingCollidingWithCameraCounter = 0.0f;
  float finalDistance = 7.0f;

  void OnEnable() override { finalDistance = distance; }
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  virtual void StartExtended() {}
  virtual void FixedUpdateExtended() {}

  // One follow step of length t; a huge t snaps the camera into place.
  void NormalUpdate(float t);
  void WarnSomethingCollidingWithCameraCounter() { somethingCollidingWithCameraCounter = 0.5f; }
  void HandleCameraType();

 private:
  void Follow(bool fixedPhase);
  uint64_t cycledFrame_ = ~uint64_t{0};  // a press advances once, however many steps its frame has
};

}  // namespace QVX::Generic

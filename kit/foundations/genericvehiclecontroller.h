#pragma once
// Base of the kit's vehicle controllers (car, motorbike, helicopter, plane): the
// follow camera's tuning for this vehicle, the point it looks at, and the adapter
// that tells the camera when something stands between it and the vehicle.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericVehicleController : public engine::Behaviour {
 public:
  enum class cVehicleControllerType { car = 0, motorbike = 1, copter = 2, plane = 3, boat = 4 };

  cVehicleControllerType VehicleControllerType = cVehicleControllerType::car;
  bool useSuperEasySettings = true;
  float superSpeedSettings_torqueMultiplier = 9.0f;
  float superSpeedSettings_speedMultiplier = 1.25f;
  float superSpeedSettings_maxSpeed = 40.0f;
  float superSpeedSettings_maximunSteerAngle = 30.0f;
  int FOV = 45;
  float minCameraDistance = 5.0f;
  float minHeightOffset = 0.0f;
  float maxHeightOffset = 0.0f;
  float distanceOffset = 0.0f;
  float heightDampingOffset = 0.0f;
  float rotationDampingOffset = 0.0f;
  float lateralDistanceOffset = 0.0f;
  engine::Handle<engine::GameObject> CameraFocusPoint;

  void Awake() final;

  virtual bool GetCameraUpdateAllowed() { return true; }
  virtual void AwakeExtended() {}

  // The focus point, or the vehicle itself when it has none.
  engine::Transform& GetCameraFocusPoint() const;
  bool GetFixedCameraUpdate() const { return VehicleControllerType != cVehicleControllerType::motorbike; }
};

}  // namespace QVX::Generic

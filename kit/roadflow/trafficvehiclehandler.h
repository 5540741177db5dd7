#pragma once
// The scene's one traffic handler: the settings every path and car reads, the register
// of path points, and the distance windows that switch Roadflow objects on and off.
#include <vector>

#include "kit/foundations/workingstatewindow.h"
#include "platform/core/core.h"

namespace QVX::Roadflow {

class TrafficVehiclePathPoint;

class TrafficVehicleHandler : public engine::Behaviour {
 public:
  static engine::Handle<TrafficVehicleHandler> Singleton;

  int maxPool = 9;
  float carsWorkingDistance = 400.0f;
  bool forceCarsWorkingDistance = true;
  int jumpForGenericObjectCounter = 10;
  bool forceNoJumpForGenericObject = false;
  float GlobalCarsSpeedMultiplier = 1.0f;
  float probabilityToGetRunnerCars = 20.0f;
  engine::Vector2 timeRangeBetweenUpdates{0.0f, 0.02f};
  float workingDistancePercetangeToApplyRange = 75.0f;
  bool setToTerrainPosition = true;
  bool setToTerrainNormals = true;
  float timeRangeBetweenRayCasting = 0.02f;
  float normalFacingSpeed = 9.0f;
  bool useGlobalSuperBrake = false;
  float globalMaxDistanceBeforeEnableSuperBrake = 9.0f;
  bool vehiclePriorityByAngle = true;
  bool drawPathsInRealTime = true;  // authoring only

  std::vector<engine::Handle<TrafficVehiclePathPoint>> TrafficVehiclePathPointList;
  bool showFirstTimeWarnings = true;
  int workingDistance = 100000;

  int WorkingDistance() const { return workingDistance; }
  void Register(QVX::Generic::GenericObjectBase* object) { genericObjectList.Register(object); }
  QVX::Generic::WorkingStateWindow& GenericObjects() { return genericObjectList; }

  void Awake() override;
  void Update() override;
  virtual void UpdateExtended() {}

 private:
  QVX::Generic::WorkingStateWindow genericObjectList;
};

}  // namespace QVX::Roadflow

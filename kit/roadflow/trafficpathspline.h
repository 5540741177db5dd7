#pragma once
// A path's curve and its density slots: evenly spaced places that slide along the curve
// each physics step, each carrying a pooled car glued to the ground below it. All slot
// state lives in parallel lists indexed by slot number.
#include <memory>
#include <string>
#include <vector>

#include "kit/foundations/genericsplinefunction.h"
#include "kit/roadflow/trafficroute.h"
#include "platform/core/core.h"

namespace QVX::Roadflow {

class TrafficVehiclePath;
class TrafficVehiclePathPoint;
class GenericTrafficVehicle;

class TrafficPathSpline : public engine::Behaviour {
 public:
  using PointList = std::vector<engine::Handle<TrafficVehiclePathPoint>>;

  std::unique_ptr<QVX::Generic::GenericSplineFunction> movementSpline;
  engine::Handle<TrafficVehiclePath> linkedPath;
  std::vector<float> lengthList, speedList, speedListMultiplier;
  std::vector<engine::Vector3> positionList;
  std::vector<engine::Handle<GenericTrafficVehicle>> linkedGenericTrafficVehicleList;
  std::vector<engine::Handle<engine::GameObject>> positionListTransform;
  std::vector<float> positionListLastY;
  std::vector<engine::Vector3> positionListLastTerrainNormal;
  std::vector<float> updateTimerList, rayCastingTimerList, firstTImeHereCounterList;
  std::vector<engine::Handle<engine::GameObject>> stepPointsList;
  float splineExtraSpeed = 10.0f;
  bool smoothRoute = true;
  bool debugEnabled = false;
  TrafficRoute route;  // the coarse route of the sub-step sampling

 private:
  // A slot whose car is switched off and may not move is asleep: a step would only
  // check that the car is still within the working distance, and the slot does not
  // move, so steps skip it until its car is switched on again or goes, or until the
  // viewer has gone far enough from `sleepViewer_` that one of them might be beyond
  // the working distance (then all are checked again).
  std::vector<char> slotAsleep;
  int sleepers_ = 0;
  engine::Vector3 sleepViewer_{0.0f};
  float sleepMargin_ = 0.0f;

 public:

  void FixedUpdate() override { UpdateSpline(false); }
  // The car was switched on or goes: its slot, if asleep, steps again from now on.
  void WakeSlotOf(const GenericTrafficVehicle* car);
  int SleepingSlots() const { return sleepers_; }

  bool Create(bool firstTime, TrafficVehiclePath* path, float density, const PointList& points, const std::string& zone);
  void UpdateSpline(bool force);
  engine::Vector3 GetRoutePosition(float dist) { return route.GetRoutePosition(dist, smoothRoute); }
  static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    const engine::Vector3& p3, float t) {
    return TrafficRoute::CatmullRom(p0, p1, p2, p3, t);
  }
  // Evenly spaced samples (every 4) along the straight segments of a closed ring.
  std::vector<engine::Vector3> CreateDistanceBasedStepPoints(const PointList& points);

  int SlotCount() const { return static_cast<int>(lengthList.size()); }

 private:
  std::vector<TrafficVehiclePathPoint*> BuildChain(const PointList& points);
  std::vector<engine::Vector3> SampleRoute(const std::vector<engine::Vector3>& chain, bool closed);
  void ShowStepPoints(const std::vector<engine::Vector3>& samples, const std::string& topContainer,
                      const engine::Color& colour);
  void AddKeyPoints(const std::vector<engine::Vector3>& keys, bool closed);
  void CreateSlots(float density);
  void MoveSlot(size_t slot, bool force, const engine::Vector3& viewer);
  void Sleep(size_t slot, float distance, const engine::Vector3& viewer);
  void WakeAll();
  // Where the slot's car rides: on the last ground found below the marker, else below it.
  engine::Vector3 RidePosition(size_t slot) const;
  void PlaceCar(size_t slot, GenericTrafficVehicle& car, bool force, float distance, float dt);
};

}  // namespace QVX::Roadflow

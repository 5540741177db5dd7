/*
 * Sets up a road path: it sorts the child points into normal and special ones, makes sure a car
 * pool exists for each template, then adds the spline and builds it from the normal points. Later
 * the path hands out free cars from the shared pools and rebuilds its spline when asked to.
 */
#include "kit/roadflow/trafficvehiclepath.h"

#include <algorithm>

#include "kit/foundations/basicdefines.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/listshuffle.h"
#include "kit/foundations/pathpointlinks.h"
#include "kit/roadflow/trafficpathspline.h"
#include "kit/roadflow/trafficvehiclepathpoint.h"

namespace QVX::Roadflow {

TrafficVehiclePath::TrafficVehiclePath() : lastCentroid(QVX::Basics::BasicDefines::TOO_FAR_POSITION) {}

void TrafficVehiclePath::Start() {
  ++PATH_INDEX;
  const std::string& name = GetGameObject().Name();
  if (TrafficVehiclePrefabList.empty()) engine::Debug::Log("WARNING: There are no traffic vehicle prefabs in this path");
  // Has to run before the spline is created below, because that is built from the normal list
  // filled here.
  QVX::Generic::CollectPathPoints(GetTransform(), this, NormalTrafficVehiclePathPointList, SpecialTrafficVehiclePathPointList,
                                  [&](engine::Transform& child) {
                                    engine::Debug::Log("WARNING: " + child.Name() +
                                                       " is not a TrafficVehiclePathPoint but it's inside a TrafficVehiclePath " +
                                                       name);
                                  });
  if (TrafficVehiclePrefabList.empty()) {
    engine::Debug::Log("WARNING: There are no traffic vehicle prefab list for this TrafficVehiclePath " + name);
  } else {
    for (const engine::Template& prefab : TrafficVehiclePrefabList) {
      if (!prefab.IsSet()) continue;
      // Pools are matched by template name, so two paths that list the same template share one
      // pool, and each is linked to it.
      auto shared = std::find_if(GenericTrafficVehiclePoolList.begin(), GenericTrafficVehiclePoolList.end(),
                                 [&](const auto& pool) { return pool && pool->basePrefab.name == prefab.name; });
      if (shared == GenericTrafficVehiclePoolList.end()) {
        GenericTrafficVehiclePoolList.push_back(std::make_shared<GenericTrafficVehiclePool>(prefab));
        // The push may move the list's storage, so the iterator is taken afresh from the end.
        shared = std::prev(GenericTrafficVehiclePoolList.end());
      }
      (*shared)->AddLinkedTrafficVehiclePath(this);
    }
  }
  trafficPathSpline.Reset(GetGameObject().AddComponent<TrafficPathSpline>());
  CreatePathSpline(true);
}

void TrafficVehiclePath::OnDestroy() {
  PATH_INDEX = 0;
  GenericTrafficVehiclePoolList.clear();
}

// Does nothing until Start has added the spline. Start passes true for the first build; a path
// point that was moved passes false.
void TrafficVehiclePath::CreatePathSpline(bool firstTime) {
  if (TrafficPathSpline* spline = trafficPathSpline.Get())
    spline->Create(firstTime, this, static_cast<float>(pathVehicledensity), NormalTrafficVehiclePathPointList,
                   "TrafficVehiclePath -> start");
}

// Shuffles the shared list itself, so the new order is seen by all paths, then takes the first car
// a pool offers. The car templates therefore get mixed instead of the first pool always being
// drained first. Returns null when no pool has a free car for this path.
GenericTrafficVehicle* TrafficVehiclePath::GetFreeGenericTrafficVehiclePool(bool showDebug) {
  ShuffleGenericTrafficVehiclePoolList(GenericTrafficVehiclePoolList, shuffleRandom);
  for (const auto& pool : GenericTrafficVehiclePoolList)
    if (pool)
      if (GenericTrafficVehicle* car = pool->GetFreeGenericTrafficVehiclePool(this, showDebug)) return car;
  return nullptr;
}

TrafficVehiclePath::PoolList& TrafficVehiclePath::ShuffleGenericTrafficVehiclePoolList(
    PoolList& list, const QVX::Generic::UnitRandom& random) {
  return QVX::Generic::ShuffleInPlace(list, random);
}

void TrafficVehiclePath::CalculateCentroid() {
  std::vector<engine::Transform*> points;
  // Only children carrying a path point count; other objects under the path do not pull the
  // centroid.
  for (engine::Transform* child : GetTransform().Children())
    if (child->GetGameObject().GetComponent<TrafficVehiclePathPoint>()) points.push_back(child);
  QVX::Basics::BasicFunctions::MovePivotToCentroid(GetTransform(), points, lastCentroid);
}

}  // namespace QVX::Roadflow

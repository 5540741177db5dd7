/*
 * Turns a path's children into a point list in name order and hands the positions to the route
 * cache. BuildPointList must run first and again after points change, as the list holds plain
 * pointers.
 */
#include "kit/roadflow/pathlinedrawer.h"

#include <algorithm>

#include "kit/roadflow/trafficvehiclepathpoint.h"

namespace QVX::Roadflow {

void PathLineDrawer::BuildPointList() {
  pointList.clear();
  for (engine::Transform* child : GetTransform().Children()) {
    if (auto* point = child->GetGameObject().GetComponent<TrafficVehiclePathPoint>())
      pointList.push_back(point);
    else
      engine::Debug::Log("WARNING: " + child->Name() + " is not a TrafficVehiclePathPoint but it's inside a TrafficVehiclePath " +
                         GetGameObject().Name());
  }
  // Names compare as text, so "P10" comes before "P2" unless numbers are padded; equal names keep
  // their child order.
  std::stable_sort(pointList.begin(), pointList.end(), [](const TrafficVehiclePathPoint* a, const TrafficVehiclePathPoint* b) {
    return a->GetGameObject().Name() < b->GetGameObject().Name();
  });
}

void PathLineDrawer::CachePositionsAndDistances() {
  std::vector<engine::Vector3> positions;
  positions.reserve(pointList.size());
  for (const TrafficVehiclePathPoint* p : pointList) positions.push_back(p->GetTransform().Position());
  route.CachePositionsAndDistances(positions);
}

}  // namespace QVX::Roadflow

/*
 * Builds a fixed stock of cars from one template and lends them to the paths linked to it. No loan
 * is recorded here: a car counts as free while its object is inactive and canBeEnabled is false,
 * two marks that the path spline sets and clears. The handler must exist before the pool is built,
 * since it gives the stock's size; without it the pool stays empty.
 */
#include "kit/roadflow/generictrafficvehiclepool.h"

#include <algorithm>

#include "kit/foundations/basicfunctions.h"
#include "kit/roadflow/basicdefines.h"
#include "kit/roadflow/basicfunctions.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/trafficvehiclehandler.h"
#include "kit/roadflow/trafficvehiclepath.h"

namespace QVX::Roadflow {

GenericTrafficVehiclePool::GenericTrafficVehiclePool(const engine::Template& prefab) : basePrefab(prefab) {
  if (!prefab.IsSet() || !engine::Templates::Exists(prefab.name)) {
    engine::Debug::Log("Warning: bp is null");
    return;
  }
  // The number keeps containers apart: two pools of one template get names ending in _1 and _2
  // instead of sharing a container.
  ++GENERIC_TRAFFIC_VEHICLE_POOL_INDEX;
  engine::GameObject* top = QVX::Basics::BasicFunctions::CreateContainerIfNotExists(BasicDefines::TRAFFIC_VEHICLES_CONTAINER_NAME);
  engine::GameObject* container =
      BasicFunctions::CreateChildContainerIfNotExists(
          &top->GetTransform(), prefab.name + "_Pool_" + std::to_string(GENERIC_TRAFFIC_VEHICLE_POOL_INDEX));
  TrafficVehicleHandler* handler = TrafficVehicleHandler::Singleton.Get();
  if (!handler) {
    engine::Debug::Log("Warning: There is no TrafficVehicleHandler in the scene!");
    return;
  }
  for (int n = 1; n <= handler->maxPool; ++n) {
    engine::GameObject* car = engine::Templates::Instantiate(prefab.name, &container->GetTransform(), false);
    if (!car) continue;
    car->SetName(prefab.name + "_" + std::to_string(n));
    // A template without a traffic car component gives nothing a slot could drive.
    if (auto* vehicle = car->GetComponent<GenericTrafficVehicle>()) GenericTrafficVehicleList.emplace_back(vehicle);
  }
}

void GenericTrafficVehiclePool::AddLinkedTrafficVehiclePath(TrafficVehiclePath* path) {
  if (path) linkedTrafficVehiclePath.emplace_back(path);
}

GenericTrafficVehicle* GenericTrafficVehiclePool::GetFreeGenericTrafficVehiclePool(const TrafficVehiclePath* path,
                                                                                   bool /*showDebug*/) {
  // The null test matters because a handle whose path is gone also yields null and would match a
  // null path.
  const bool linked = std::any_of(linkedTrafficVehiclePath.begin(), linkedTrafficVehiclePath.end(),
                                  [&](const auto& h) { return path && h.Get() == path; });
  if (!linked) return nullptr;
  // A car that the handler switched off far from the camera is still held by its
  // slot; only a car that no slot holds is free.
  for (const auto& h : GenericTrafficVehicleList)
    if (GenericTrafficVehicle* car = h.Get(); car && !car->GetGameObject().ActiveSelf() && !car->canBeEnabled) return car;
  // The stock does not grow on demand, so callers must expect null.
  return nullptr;
}

}  // namespace QVX::Roadflow

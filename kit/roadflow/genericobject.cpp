/*
 * Registers the object with the traffic handler and answers its working distance: its own value,
 * or the handler's when that is forced or its own is zero.
 */
#include "kit/roadflow/genericobject.h"

#include "kit/roadflow/trafficvehiclehandler.h"

namespace QVX::Roadflow {

void GenericObject::StartExtended() {
  if (TrafficVehicleHandler* handler = TrafficVehicleHandler::Singleton.Get())
    handler->Register(this);
  else
    engine::Debug::Log("Warning: There is no TrafficVehicleHandler in the scene!");
}

float GenericObject::GetWorkingDistance() {
  // Reading the flag clears it, so only one call gets the huge distance.
  if (temporalInfiniteWorkingDistance) {
    temporalInfiniteWorkingDistance = false;
    return 999999.0f;
  }
  TrafficVehicleHandler* handler = TrafficVehicleHandler::Singleton.Get();
  if (!handler) return manualWorkingDistance;
  if (!handler->forceCarsWorkingDistance && manualWorkingDistance != 0.0f) return manualWorkingDistance;
  return handler->carsWorkingDistance;
}

}  // namespace QVX::Roadflow

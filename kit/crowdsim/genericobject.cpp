/*
 * Registers the object with the scene's handler and resolves its working distance: a non-zero
 * manual value wins, 0 defers to the handler, and without a handler 0 comes back.
 */
#include "kit/crowdsim/genericobject.h"

#include "kit/crowdsim/individualhandler.h"

namespace QVX::Crowdsim {

void GenericObject::StartExtended() {
  if (IndividualHandler* handler = IndividualHandler::Singleton.Get())
    handler->genericObjectList.Register(this);
  else
    engine::Debug::Log(BasicDefines::NO_HANDLER_WARNING);
}

float GenericObject::GetWorkingDistance() {
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (manualWorkingDistance != 0.0f || !handler) return manualWorkingDistance;
  return handler->workingDistance;
}

}  // namespace QVX::Crowdsim

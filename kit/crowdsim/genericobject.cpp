#include "kit/crowdsim/genericobject.h"

#include "kit/crowdsim/individualhandler.h"

namespace QVX::Crowdsim {

void GenericObject::StartExtended() {
  IndividualHandler::JoinHandlerList<QVX::Generic::GenericObjectBase>(&IndividualHandler::genericObjectList, this);
}

float GenericObject::GetWorkingDistance() {
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (manualWorkingDistance != 0.0f || !handler) return manualWorkingDistance;
  return handler->workingDistance;
}

}  // namespace QVX::Crowdsim

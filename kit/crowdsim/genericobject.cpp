#include "kit/crowdsim/genericobject.h"

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/individualhandler.h"

namespace QVX::Crowdsim {

void GenericObject::StartExtended() {
  if (IndividualHandler* handler = IndividualHandler::Singleton())
    handler->genericObjectList.emplace_back(this);
  else
    engine::Debug::Log(std::string(BasicDefines::NO_HANDLER_WARNING));
}

float GenericObject::GetWorkingDistance() {
  IndividualHandler* handler = IndividualHandler::Singleton();
  if (manualWorkingDistance != 0.0f || !handler) return manualWorkingDistance;
  return handler->workingDistance;
}

}  // namespace QVX::Crowdsim

#include "kit/crowdsim/genericindividual.h"

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpathpoint.h"

namespace QVX::Crowdsim {

void GenericIndividual::Awake() { IndividualHandler::GenericIndividualList().emplace_back(this); }

void GenericIndividual::InitialiseIndividual(IndividualPathPoint* point, const engine::Vector3& offset) {
  if (basePathPoint && !point) {
    GetGameObject().SetActive(false);
    return;
  }
  basePathPoint.Reset(point);
  if (!point) return;
  point->linkedGenericIndividual.Reset(this);
  targetPathPoint.Reset(point->GetRandomPathPoint());
  engine::Vector3 at = point->GetTransform().Position() + offset;
  IndividualHandler* handler = IndividualHandler::Singleton();
  if (handler && handler->noNavMeshHandle) at.y += handler->fixedYForIndividuals;
  GetTransform().SetPosition(at);
  Resurrect("InitialiseIndividual");
  HandleWorkingState();
}

void GenericIndividual::OnDisable() {
  IndividualPathPoint* point = basePathPoint.Get();
  if (!point) return;
  // A switched-off pedestrian parks far away and lets its point take another one.
  GetTransform().SetPosition(BasicDefines::TOO_FAR_POSITION);
  if (point->linkedGenericIndividual == this) point->linkedGenericIndividual.Reset();
}

}  // namespace QVX::Crowdsim

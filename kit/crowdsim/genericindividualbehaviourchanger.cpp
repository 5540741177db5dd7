/*
 * Stores a handle to each pedestrian that enters the trigger, before calling the extension hook,
 * so the hook can already read the newest one.
 */
#include "kit/crowdsim/genericindividualbehaviourchanger.h"

#include "kit/crowdsim/genericindividual.h"
#include "platform/physics/collider.h"

namespace QVX::Crowdsim {

void GenericIndividualBehaviourChanger::OnTriggerEnter(engine::Collider& other) {
  GenericIndividual* individual = other.GetGameObject().GetComponent<GenericIndividual>();
  if (!individual) return;
  lastDetectedGenericIndividual.Reset(individual);
  OnTriggerEnterExtended(other);
}

}  // namespace QVX::Crowdsim

/*
 * Gives its object a trigger sphere on waking, then sends entering pedestrians to idle; the change
 * is forced because a scared one would otherwise keep its state.
 */
#include "kit/crowdsim/genericindividualdetector.h"

#include "kit/crowdsim/genericindividual.h"
#include "platform/physics/spherecollider.h"

namespace QVX::Crowdsim {

void GenericIndividualDetector::Awake() {
  auto* sphere = GetGameObject().AddComponent<engine::SphereCollider>();
  sphere->SetRadius(RADIUS);
  sphere->SetIsTrigger(true);
}

void GenericIndividualDetector::OnTriggerEnter(engine::Collider& other) {
  if (GenericIndividual* individual = other.GetGameObject().GetComponent<GenericIndividual>())
    individual->GoToIdle(0.0f, true);
}

}  // namespace QVX::Crowdsim

/*
 * Walks the scene graph for the pedestrian code: one helper looks upwards for the owning path, the
 * other goes down a whole subtree marking colliders; both accept null.
 */
#include "kit/crowdsim/basicfunctions.h"

#include "kit/crowdsim/ignorepedestrianscollider.h"
#include "kit/crowdsim/individualpath.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheelcollider.h"

namespace QVX::Crowdsim {

IndividualPath* BasicFunctions::GetParentIndividualPath(engine::Transform* t) {
  return t ? t->GetGameObject().GetComponentInParent<IndividualPath>(true) : nullptr;
}

void BasicFunctions::AddToChildsIgnoreCollisionsWith(engine::Transform* t) {
  if (!t) return;
  engine::GameObject& object = t->GetGameObject();
  // The last test keeps a repeated call from adding a second marker.
  if (object.GetComponent<engine::Collider>() && !object.GetComponent<engine::WheelCollider>() &&
      !object.GetComponent<IgnorePedestriansCollider>())
    object.AddComponent<IgnorePedestriansCollider>();
  for (int i = 0; i < t->ChildCount(); ++i) AddToChildsIgnoreCollisionsWith(t->GetChild(i));
}

}  // namespace QVX::Crowdsim

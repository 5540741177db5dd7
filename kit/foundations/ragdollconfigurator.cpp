/*
 * Start changes the joints and bodies in place, scaling each mass from its current value, so a
 * second run would multiply again: 2 becomes 12, then 72.
 */
#include "kit/foundations/ragdollconfigurator.h"

#include "platform/physics/characterjoint.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Generic {

void RagdollConfigurator::Start() {
  for (engine::CharacterJoint* joint : GetGameObject().GetComponentsInChildren<engine::CharacterJoint>(true))
    joint->SetEnableProjection(true);
  for (engine::Rigidbody* body : GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
    body->SetMass(body->Mass() * massMultiplier);
}

}  // namespace QVX::Generic

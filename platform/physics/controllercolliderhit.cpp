/*
 * Looks the collider's handle up afresh on each call, so a hit kept after the collider is
 * destroyed yields null.
 */
#include "platform/physics/controllercolliderhit.h"

#include "platform/core/gameobject.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Rigidbody* ControllerColliderHit::GetRigidbody() const {
  Collider* c = collider.Get();
  // Also null for a collider that has no body.
  return c ? c->AttachedRigidbody() : nullptr;
}

GameObject* ControllerColliderHit::GetGameObject() const {
  Collider* c = collider.Get();
  return c ? &c->GetGameObject() : nullptr;
}

Transform* ControllerColliderHit::GetTransform() const {
  Collider* c = collider.Get();
  return c ? &c->GetTransform() : nullptr;
}

}  // namespace engine

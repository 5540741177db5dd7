/*
 * Resolves a hit to one transform, trying the body handle before the collider's and returning null
 * when neither resolves.
 */
#include "platform/physics/raycasthit.h"

#include "platform/core/gameobject.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Transform* RaycastHit::GetTransform() const {
  if (Rigidbody* b = rigidbody.Get()) return &b->GetTransform();
  if (Collider* c = collider.Get()) return &c->GetTransform();
  return nullptr;
}

}  // namespace engine

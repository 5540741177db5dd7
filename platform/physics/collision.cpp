/*
 * Finds the other side's object, preferring the body's because the collider may sit on a
 * descendant; both lookups return null when neither handle yields anything.
 */
#include "platform/physics/collision.h"

#include "platform/core/gameobject.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

GameObject* Collision::GetGameObject() const {
  if (Rigidbody* b = rigidbody.Get()) return &b->GetGameObject();
  if (Collider* c = collider.Get()) return &c->GetGameObject();
  return nullptr;
}

Transform* Collision::GetTransform() const {
  GameObject* o = GetGameObject();
  return o ? &o->GetTransform() : nullptr;
}

}  // namespace engine

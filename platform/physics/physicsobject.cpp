/*
 * Writes and reads the tags that lead from a Bullet object or shape back to the engine component
 * behind it. The kind in the user index decides how the untyped owner pointer is cast, so the two
 * must be set together.
 */
#include "platform/physics/physicsobject.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// Bullet starts the user index at -1, so an untagged object reads as None. The range must grow
// with ObjectKind.
ObjectKind KindOf(const btCollisionObject& object) {
  int k = object.getUserIndex();
  return k >= 1 && k <= 4 ? static_cast<ObjectKind>(k) : ObjectKind::None;
}

void Tag(btCollisionObject& object, ObjectKind kind, void* owner) {
  object.setUserIndex(static_cast<int>(kind));
  object.setUserPointer(owner);
}

Rigidbody* BodyOf(const btCollisionObject& object) {
  switch (KindOf(object)) {
    case ObjectKind::Body:
      return static_cast<Rigidbody*>(object.getUserPointer());
    case ObjectKind::BodyTrigger:
      return static_cast<Collider*>(object.getUserPointer())->AttachedRigidbody();
    default:
      return nullptr;
  }
}

// The test is for Bullet's empty shape type: a missing shape or a compound without children does
// not count as hollow.
bool IsHollow(const btCollisionObject& object) {
  const btCollisionShape* s = object.getCollisionShape();
  return s && s->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

Collider* ColliderOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  ObjectKind kind = KindOf(object);
  if (kind == ObjectKind::None) return nullptr;
  if (kind != ObjectKind::Body) return static_cast<Collider*>(object.getUserPointer());
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape || !shape->isCompound()) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  // With three children, 0 to 2 are valid; -1 or 3 gives null.
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return ColliderOfShape(compound->getChildShape(childIndex));
}

}  // namespace engine

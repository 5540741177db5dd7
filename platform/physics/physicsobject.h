#pragma once
// What a Bullet collision object stands for. Every object the physics service adds
// carries its kind in the user index and its owner in the user pointer; every
// collider's shape carries the collider in the shape's user pointer.
class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class Rigidbody;

enum class ObjectKind {
  None = 0,
  Static = 1,       // a collider with no body (owner: the Collider)
  BodyTrigger = 2,  // a trigger collider riding on a body (owner: the Collider)
  Controller = 3,   // a character controller (owner: the CharacterController)
  Body = 4,         // a rigid body's compound (owner: the Rigidbody)
};

ObjectKind KindOf(const btCollisionObject& object);
void Tag(btCollisionObject& object, ObjectKind kind, void* owner);
// The body an object belongs to: the body itself, or the body a trigger rides on.
Rigidbody* BodyOf(const btCollisionObject& object);
// The collider hit on an object; childIndex picks the child of a body's compound.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
Collider* ColliderOfShape(const btCollisionShape* shape);
// A body with no collider of its own (only triggers, or nothing): it can touch nothing.
bool IsHollow(const btCollisionObject& object);
// Moving objects: bodies (kinematic ones too), their triggers and controllers.
inline bool IsMobile(ObjectKind kind) { return kind != ObjectKind::Static && kind != ObjectKind::None; }

}  // namespace engine

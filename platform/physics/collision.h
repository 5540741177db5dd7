#pragma once
// What OnCollisionEnter/Stay/Exit receive. Each side of a pair gets its own view:
// "the other" is the collider it touched, and contact normals point from the other
// collider towards this one.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/mathf.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
  std::vector<ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity{0.0f};      // the other's velocity minus this one's, before the step
  Handle<Collider> collider;           // the other collider
  Handle<Rigidbody> rigidbody;         // the other's body, if it has one

  // The other's body object if it has a body, else the other collider's object.
  GameObject* GetGameObject() const;
  Transform* GetTransform() const;
};

}  // namespace engine

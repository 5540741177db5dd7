#pragma once
// The result of a ray, sphere or capsule cast.
#include "platform/core/handle.h"
#include "platform/core/mathf.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
  UseGlobal,  // as Ignore: queries skip triggers unless told otherwise
  Ignore,
  Collide,
};

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // of the surface hit, facing the query
  float distance = 0.0f;
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // the collider's body, if it has one

  // The body's transform if the collider has a body, else the collider's.
  Transform* GetTransform() const;
};

}  // namespace engine

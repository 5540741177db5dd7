#pragma once
// What OnControllerColliderHit receives while a character controller moves.
#include "platform/core/handle.h"
#include "platform/core/mathf.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ControllerColliderHit {
  Handle<CharacterController> controller;
  Handle<Collider> collider;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};         // of the surface hit, facing the controller
  Vector3 moveDirection{0.0f};  // of the whole move asked for
  float moveLength = 0.0f;      // how far the controller had come when it hit

  Rigidbody* GetRigidbody() const;
  GameObject* GetGameObject() const;  // the collider's object
  Transform* GetTransform() const;
};

}  // namespace engine

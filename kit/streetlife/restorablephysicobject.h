#pragma once
// A street prop that vehicles can knock over: it stands frozen where it was placed until
// something of a vehicle hits it, then flies free and waits in the class-wide restore
// list until the camera is far enough away to put it back unseen.
#include "platform/core/core.h"

namespace engine {
class Rigidbody;
}

namespace QVX::Streetlife {

class RestorablePhysicObject : public engine::Behaviour {
 public:
  static constexpr float ADDED_BODY_MASS = 50.0f;

  engine::Vector3 basePosition{0.0f};
  engine::Quaternion baseRotation{1, 0, 0, 0};
  engine::Handle<engine::Rigidbody> actualRigidbody;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& col) override;

  // Back where it stood, frozen again.
  void Restore();
};

}  // namespace QVX::Streetlife

#pragma once
// On the hero's body collider: once it touches a car, the two pass through each other
// from then on, so the hero is not thrown about by the cars he walks up to.
#include "platform/core/core.h"

namespace QVX::Fieldkit {

class CharacterRigidBodyController : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace QVX::Fieldkit

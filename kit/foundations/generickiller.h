#pragma once
// Anything that hurts on contact. The contact is handled here and then handed to
// OnCollisionEnterExtended.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericKiller : public engine::Behaviour {
 public:
  float speed = 1.0f;
  float damage = 100.0f;
  bool applyHitSpeedBasedOnRadious = true;
  engine::Handle<engine::GameObject> realKillerTransform;

  void OnCollisionEnter(const engine::Collision& col) final { OnCollisionEnterExtended(col); }
  virtual void OnCollisionEnterExtended(const engine::Collision& /*col*/) {}
};

}  // namespace QVX::Generic

#pragma once
// The launcher's barrel: fires one pooled rocket along its barrel end. With every rocket
// of the pool still in flight nothing is fired.
#include "platform/core/core.h"
#include "platform/physics/rigidbody.h"

class Projectile : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> barrelEnd;  // where rockets start and which way they fly; this object when unset
  float Force = 1000.0f;                         // a plain force along the barrel, over one step
  engine::Handle<engine::Rigidbody> rocketInstance;  // the last rocket fired

  // True when a rocket left the barrel.
  bool FireNow();
};

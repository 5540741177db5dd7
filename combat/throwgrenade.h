#pragma once
// The player's grenade thrower: each time its object is switched on (the throw sequence
// does so a second into the throw) it throws one grenade from the pool along its start
// point, then switches itself off, ready for the next throw.
#include "platform/core/core.h"

class ThrowGrenade : public engine::Behaviour {
 public:
  // Where the grenade starts and which way it flies; this object when unset.
  engine::Handle<engine::GameObject> startPoint;
  float throwForce = 15.0f;                 // impulse along the start point's forward axis
  engine::Handle<engine::GameObject> gren;  // the grenade last thrown

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Disablethisobjnow", &ThrowGrenade::Disablethisobjnow); }

  void OnEnable() override;
  void Disablethisobjnow();
};

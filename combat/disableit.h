#pragma once
// Switches its own object off a moment after each time it is switched on, which hands a
// pooled object back to its pool.
#include "platform/core/core.h"

class Disableit : public engine::Behaviour {
 public:
  float Timedelay = 0.15f;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Disableobjnow", &Disableit::Disableobjnow); }

  void OnEnable() override;
  void Disableobjnow();
};

#pragma once
// Despite its name, switches its own object off (never destroys it) a moment after each
// time it is switched on, which hands a pooled effect back to its pool.
#include "platform/core/core.h"

class DestroyAfter : public engine::Behaviour {
 public:
  float destroyAfter = 0.15f;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Setfalse", &DestroyAfter::Setfalse); }

  void OnEnable() override;
  void Setfalse();
};

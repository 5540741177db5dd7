#pragma once
// A second hitscan barrel with spread: on "fire", `projectilecount` rays up to 500,
// each leaving a bullet hole on plain ("Untagged") surfaces.
#include "platform/core/core.h"

namespace rig {

class RayCastFire_Assault : public engine::Behaviour {
 public:
  static constexpr float kReach = 500.0f;
  static inline engine::Handle<RayCastFire_Assault> myScript;

  int projectilecount = 1;
  float inaccuracy = 0.1f;
  engine::Template impactnormal;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("fire", &RayCastFire_Assault::fire); }

  void Awake() override { myScript = this; }
  void fire();
};

}  // namespace rig

#pragma once
// A soldier's grenade: after its fuse it sets off the game's grenade explosion where it
// lies and switches itself off, back into its pool.
#include "platform/core/core.h"

namespace soldiers {

class GrenadeScript : public engine::Behaviour {
 public:
  float fuseTime = 3.0f;
  int explosionPoolIndex = 15;  // below 0: no explosion set
  engine::Handle<engine::GameObject> Explosionobj;  // the explosion taken

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Detonate", &GrenadeScript::Detonate); }

  void OnEnable() override;
  void Detonate();
};

}  // namespace soldiers

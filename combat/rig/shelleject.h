#pragma once
// Throws a casing out of the rig gun's ejector at the fire rate while the trigger is held.
#include "platform/core/core.h"

namespace rig {

class ShellEject : public engine::Behaviour {
 public:
  engine::Template bulletCasing;
  float fireRate = 0.1f;
  double nextFire = 0.0;

  void Update() override;
};

}  // namespace rig

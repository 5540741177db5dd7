#pragma once
// Timed removal of short-lived rig objects: `Destroy` tumbles its object as it goes,
// `DestroyExplosion` only goes. Both go `lifetime` seconds after their first frame.
#include "platform/core/core.h"

namespace rig {

class DestroyExplosion : public engine::Behaviour {
 public:
  float lifetime = 5.0f;

  void Update() override;

 private:
  bool scheduled_ = false;
};

class Destroy : public DestroyExplosion {
 public:
  Destroy() { lifetime = 2.0f; }
  void Update() override;
};

}  // namespace rig

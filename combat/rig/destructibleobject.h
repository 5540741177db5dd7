#pragma once
// A prop of the rig's range that breaks after enough hits: a broken version takes its
// place once, however many hits land in the frame that ends it.
#include "platform/core/core.h"

namespace rig {

class DestructibleObject : public engine::Behaviour {
 public:
  float health = 100.0f;
  engine::Template destroyedObject;

  void TakeDamage(float amount);
  bool Broken() const { return broken_; }

 private:
  bool broken_ = false;
};

}  // namespace rig

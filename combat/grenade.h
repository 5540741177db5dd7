#pragma once
// The player's thrown grenade, a pooled rigid body: its fuse starts each time it is
// taken from its pool, and it goes off only by its fuse, never on contact, into a grenade
// blast from its pool.
#include "platform/core/core.h"

class Grenade : public engine::Behaviour {
 public:
  float delay = 3.0f;  // fuse, seconds
  float countdown = 0.0f;
  bool hasExploded = false;
  engine::Handle<engine::GameObject> Expolsionobj;  // the blast last taken

  void OnEnable() override;
  void Update() override;

  void Explode();
  // Back to its pool: still and switched off.
  void Disableit();
};

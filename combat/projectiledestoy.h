#pragma once
// The player's rocket, a pooled rigid body. Each life explodes exactly once: by its fuse
// or at its first contact, whichever comes first. The explosion hurts the player within
// reach and the soldiers around it; a rocket that strikes a soldier's hit box or a
// paratrooper also hurts that one directly. Its kills count as the player's.
#include "platform/core/core.h"

class ProjectileDestoy : public engine::Behaviour {
 public:
  static constexpr float kSoldierRadius = 15.0f;
  static constexpr float kDamage = 100.0f;
  static constexpr float kDirectForce = 40.0f;

  float delay = 2.0f;  // fuse, seconds
  float countdown = 0.0f;
  bool hasExploded = false;
  engine::Handle<engine::GameObject> Explosionobj;  // the blast last taken

  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void Explode();
  // Back to its pool: still and switched off.
  void Disableit();
};

#pragma once
// A soldier's minimap icon and name tag. The icon sits at the soldier, or on a ring of
// 38 around the player in the soldier's direction when the soldier is further away, green
// for the player's side and red for the others; the name tag turns to face the player.
// Both stop at the soldier's death.
#include "platform/core/core.h"

class playercontroller;

class CheckMapobject : public engine::Behaviour {
 public:
  static constexpr float kRing = 38.0f;

  engine::Handle<engine::GameObject> Iconobj;
  engine::Handle<engine::GameObject> Nametext;
  engine::Handle<engine::GameObject> dead_effect;
  bool DontChecknow = false;
  engine::Handle<engine::GameObject> Playerobj;
  engine::Handle<playercontroller> _playerref;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 lastDirection_{0.0f, 0.0f, 1.0f};
};

#pragma once
// The grenade blast (the player's and the soldiers'): a moment after it is switched on
// where a grenade went off, it hurts the player within reach and the soldiers around it.
// It does not switch itself off; its template carries a switch-off component.
#include "platform/core/core.h"

class Checkexplosion : public engine::Behaviour {
 public:
  static constexpr float kSoldierRadius = 10.0f;
  static constexpr float kSoldierDamage = 30.0f;
  static constexpr float kSoldierForce = 10.0f;

  float dist = 0.0f;  // the last distance to the player

  static void RegisterMethods(engine::MethodTable& t) { t.Add("CheckPlayer", &Checkexplosion::CheckPlayer); }

  void OnEnable() override;
  void CheckPlayer();
};

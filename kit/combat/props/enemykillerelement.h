#pragma once
// A damage trigger: the player's hero (and AI soldiers, when allowed) entering it loses
// its damage times the difficulty multiplier.
#include "platform/core/core.h"

namespace QVX::Armory {

class EnemyKillerElement : public engine::Behaviour {
 public:
  bool show = false;  // its renderer is drawn only when set
  float damageWhenAttack = 10.0f;
  bool allowAIKilling = true;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void SetDamageWhenAttack(float d) { damageWhenAttack = d; }
};

}  // namespace QVX::Armory

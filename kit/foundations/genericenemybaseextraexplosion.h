#pragma once
// A companion of an enemy: when the enemy dies from a weapon that allows it, every free
// body under the enemy gets an extra push.
#include "kit/foundations/genericenemybase.h"

namespace QVX::Generic {

class GenericEnemyBaseExtraExplosion : public engine::Behaviour {
 public:
  enum class EnemyState { undefined = 0, alive = 1, dead = 2 };

  engine::Vector3 extraExplosionForce{0.0f};
  engine::Handle<GenericEnemyBase> actualGenericEnemyBase;
  EnemyState enemyState = EnemyState::undefined;

  void Awake() override;
  void Update() override;
};

}  // namespace QVX::Generic

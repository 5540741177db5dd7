/*
 * Watches the enemy on the same object each frame and pushes its child bodies once when it goes
 * from alive to dead, if the last weapon allows it.
 */
#include "kit/foundations/genericenemybaseextraexplosion.h"

#include "kit/foundations/basicfunctions.h"

namespace QVX::Generic {

void GenericEnemyBaseExtraExplosion::Awake() {
  actualGenericEnemyBase.Reset(GetGameObject().GetComponent<GenericEnemyBase>());
  if (actualGenericEnemyBase) return;
  engine::Debug::LogWarning("WARNING: There is no GenericEnemyBase in GenericEnemyBaseExtraExplosion: " +
                            GetGameObject().Name());
  GetGameObject().SetActive(false);
}

void GenericEnemyBaseExtraExplosion::Update() {
  GenericEnemyBase* enemy = actualGenericEnemyBase.Get();
  if (!enemy) return;
  const bool dead = enemy->GetDead();
  switch (enemyState) {
    case EnemyState::undefined:
      // The first look only records the state, so an enemy already dead then gets no push.
      enemyState = dead ? EnemyState::dead : EnemyState::alive;
      break;
    case EnemyState::alive:
      if (dead) {
        if (enemy->GetExplosionExtraForceAllowed())
          QVX::Basics::BasicFunctions::AddExtraVelocityToAllChilds(&enemy->GetTransform(), extraExplosionForce);
        enemyState = EnemyState::dead;
      }
      break;
    case EnemyState::dead:
      // A revived enemy arms the push again for its next death.
      if (!dead) enemyState = EnemyState::alive;
      break;
  }
}

}  // namespace QVX::Generic

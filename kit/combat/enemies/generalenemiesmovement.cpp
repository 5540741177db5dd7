/*
 * Steers the agent each frame from the state of the health companion and the hero. A living pair
 * leads to a target choice and, when needed, a path request; otherwise the agent is switched off.
 * The last requested target is remembered so that an unchanged one costs no new path.
 */
#include "kit/combat/enemies/generalenemiesmovement.h"

#include "kit/combat/enemies/generalenemieshealth.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/props/decoyhandler.h"
#include "kit/foundations/basicdefines.h"
#include "platform/navigation/navmeshagent.h"

namespace QVX::Armory {

void GeneralEnemiesMovement::Awake() {
  nav.Reset(GetGameObject().GetComponent<engine::NavMeshAgent>());
  enemyHealth.Reset(GetGameObject().GetComponent<GeneralEnemiesHealth>());
  if (!nav) engine::Debug::LogWarning("WARNING: you need a NavMeshAgent component for this enemy");
  if (!enemyHealth) engine::Debug::LogWarning("WARNING: you need a EnemyHealth component for this enemy");
  if (!nav || !enemyHealth) GetGameObject().SetActive(false);
}

void GeneralEnemiesMovement::Update() {
  engine::NavMeshAgent* agent = nav.Get();
  GeneralEnemiesHealth* health = enemyHealth.Get();
  if (!agent || !health) return;
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (!hero || health->currentHealth <= 0 || hero->GetLife() <= 0.0f) {
    // Nothing in this class enables the agent again; GeneralEnemiesHealth::Restore does. Dropping
    // the request makes the enemy ask for a fresh path afterwards.
    agent->SetEnabled(false);
    hasRequested_ = false;
    return;
  }
  if (!agent->Enabled() || !agent->IsOnNavMesh()) {
    hasRequested_ = false;
    return;
  }
  const engine::Vector3 own = GetTransform().Position();
  const engine::Vector3 decoy = DecoyHandler::GetNearDecoyPosition(own);
  // TOO_FAR_POSITION is the answer for no decoy nearby; any other position takes precedence over
  // the hero.
  const engine::Vector3 target =
      decoy != QVX::Basics::BasicDefines::TOO_FAR_POSITION ? decoy : hero->GetTransform().Position();
  // Asked again only when the target moved: the crowd keeps the path meanwhile.
  if (hasRequested_ && requested_ == target && agent->HasPath()) return;
  agent->SetDestination(target);
  requested_ = target;
  hasRequested_ = true;
}

}  // namespace QVX::Armory

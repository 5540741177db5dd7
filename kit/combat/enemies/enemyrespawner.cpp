/*
 * Builds the pool once in Start and then polls it each frame through weak handles. Update first
 * pushes the detection distance to every live copy, then revives those that report they can
 * return, gives them their gathering target and draws their next delay. Start has to run before
 * Update, since it alone fills enemyList.
 */
#include "kit/combat/enemies/enemyrespawner.h"

#include "kit/foundations/basicfunctions.h"
#include "platform/render/renderer.h"

namespace QVX::Armory {

using QVX::Generic::GenericEnemyBase;

void EnemyRespawner::Start() {
  enemiesContainer.Reset(QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_ENEMIES"));
  if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  if (!enemyTemplate.IsSet()) {
    engine::Debug::LogWarning("NOTE -> EnemyRespawner without an enemy template: " + GetGameObject().Name());
    return;
  }
  engine::Transform* parent = enemiesContainer ? &enemiesContainer->GetTransform() : nullptr;
  for (int i = 0; i < maxEnemies; ++i) {
    engine::GameObject* copy =
        enemyTemplate.Instantiate(GetTransform().Position(), engine::Quaternion(1, 0, 0, 0), parent);
    if (!copy) return;
    copy->SetName(enemyTemplate.name);
    GenericEnemyBase* enemy = copy->GetComponentInChildren<GenericEnemyBase>(true);
    // A copy without an enemy component stays in the scene but is never managed here.
    if (!enemy) continue;
    enemy->detectionDistance = AWARE_DISTANCE;
    enemy->respawnTime = respawnTimeRange.x;
    enemyList.emplace_back(enemy);
  }
}

void EnemyRespawner::Update() {
  for (const engine::Handle<GenericEnemyBase>& handle : enemyList) {
    GenericEnemyBase* enemy = handle.Get();
    if (!enemy) continue;
    enemy->detectionDistance = allowRespawn ? AWARE_DISTANCE : ASLEEP_DISTANCE;
    // The first pass skips the readiness test so that every copy receives its position and target
    // at once; later passes wait for each enemy's own death timer.
    if (!firstTime && !enemy->GetCanBeRespawned()) continue;
    enemy->Resurrect(GetTransform().Position());
    enemy->SetGeneralTarget(hasGeneralTarget, generalTarget, timerBeforeTakePlayerAsTarget);
    enemy->respawnTime = engine::Random::Range(respawnTimeRange.x, respawnTimeRange.y);
  }
  firstTime = false;
}

}  // namespace QVX::Armory

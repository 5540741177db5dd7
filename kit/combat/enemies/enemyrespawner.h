#pragma once
// Keeps `maxEnemies` copies of an enemy template in the scene: it makes them on its
// first frame under "_ENEMIES" and revives each one at its own position once the copy
// may be respawned. The wave mode switches it on and off through allowRespawn, which
// only changes how far the copies notice their target.
#include <vector>

#include "kit/foundations/genericenemybase.h"
#include "platform/core/core.h"

namespace QVX::Armory {

class EnemyRespawner : public engine::Behaviour {
 public:
  static constexpr float AWARE_DISTANCE = 5000.0f;  // detection while respawning is allowed
  static constexpr float ASLEEP_DISTANCE = 1.0f;    // and while it is not

  int maxEnemies = 4;
  engine::Template enemyTemplate;
  engine::Vector2 respawnTimeRange{2.0f, 2.0f};
  bool hasGeneralTarget = false;
  engine::Vector3 generalTarget{0.0f};
  float timerBeforeTakePlayerAsTarget = 0.0f;
  engine::Vector2 waveIndexRange{0.0f, 0.0f};  // the waves (first, last) it takes part in
  bool allowRespawn = true;

  engine::Handle<engine::GameObject> enemiesContainer;
  // A copy destroyed elsewhere reads absent and is skipped, never revived.
  std::vector<engine::Handle<QVX::Generic::GenericEnemyBase>> enemyList;
  bool firstTime = true;

  void Start() override;
  void Update() override;
};

}  // namespace QVX::Armory

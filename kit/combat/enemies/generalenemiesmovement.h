#pragma once
// Movement of the simple melee enemy: its agent walks to a decoy or the player's hero
// and stops for good (until a restore) once either side is dead.
#include "platform/core/core.h"

namespace engine {
class NavMeshAgent;
}

namespace QVX::Armory {

class GeneralEnemiesHealth;

class GeneralEnemiesMovement : public engine::Behaviour {
 public:
  engine::Handle<engine::NavMeshAgent> nav;
  engine::Handle<GeneralEnemiesHealth> enemyHealth;

  void Awake() override;
  void Update() override;

 private:
  engine::Vector3 requested_{0.0f};
  bool hasRequested_ = false;
};

}  // namespace QVX::Armory

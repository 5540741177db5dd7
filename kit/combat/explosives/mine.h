#pragma once
// A mine: explodes when a bullet enters its trigger, on any physical contact and when
// an explosion nearby tells it, but only once it has waited 2 s since it appeared; an
// exploded mine is parked far below the world.
#include <string>

#include "kit/combat/explosives/explosionableobject.h"

namespace QVX::Armory {

class Mine : public ExplosionableObject {
 public:
  static constexpr int MAX_MINE_NUMBER = 1;

  Mine() {
    counterBetweenExplosions = TIME_BETWEEN_EXPLOSIONS;
    isWorking = true;
  }

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnterExtended(const engine::Collision& col) override;
  void DoSomethingBecauseImNearToExplosion(const std::string& zone) override;

  void Explode(const std::string& zone);
};

}  // namespace QVX::Armory

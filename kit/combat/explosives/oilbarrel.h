#pragma once
// An oil barrel: a shot takes 10 life and, 2 s after it appeared or after its last
// explosion, sets it on fire; burning takes 5 to 14 life a second, and at 0 it
// explodes once, turns black and is thrown upward.
#include <string>

#include "kit/combat/explosives/explosionableobject.h"

namespace QVX::Armory {

class OilBarrel : public ExplosionableObject {
 public:
  static constexpr int MAX_OIL_BARREL_NUMBER = 1;
  static constexpr float LIFE_PER_SHOT = 10.0f;
  static constexpr float THROW_SPEED = 13.0f;

  engine::Template fireParticle;
  engine::Handle<engine::GameObject> fireParticleInstanciated;
  float life = 100.0f;
  float lifeVariationSpeed = 10.0f;  // replaced at start by 5..14 a second
  bool onFire = false;

  OilBarrel() {
    counterBetweenExplosions = TIME_BETWEEN_EXPLOSIONS;
    isWorking = true;
  }

  void StartExtended() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void DoSomethingBecauseImNearToExplosion(const std::string& zone) override;

  void GetShooted();
  void Explode();

 private:
  void ShowFire(bool on);
};

}  // namespace QVX::Armory

/*
 * Turns bullets, contacts and nearby explosions into a single guarded Explode call.
 */
#include "kit/combat/explosives/mine.h"

#include "kit/combat/projectiles/genericphybullet.h"

namespace QVX::Armory {

void Mine::Update() {
  // Parking waits for an Update after the explosion, because ExplosionProcedure and its chain
  // measure from the mine's current position. It is repeated each frame, so the mine cannot drift
  // back.
  if (!isWorking) GetTransform().SetPosition(PARKING_POSITION);
  CountDownBetweenExplosions();
}

void Mine::OnTriggerEnter(engine::Collider& other) {
  if (GenericPhyBullet::CarriedBy(other)) Explode("OnTriggerEnter");
}

void Mine::OnCollisionEnterExtended(const engine::Collision& /*col*/) { Explode("OnCollisionEnter"); }

void Mine::DoSomethingBecauseImNearToExplosion(const std::string& zone) {
  Explode("DoSomethingBecauseImNearToExplosion in " + zone);
}

void Mine::Explode(const std::string& zone) {
  if (!isWorking || counterBetweenExplosions != 0.0f) return;
  ExplosionProcedure(nullptr, "Explode in " + zone);
}

}  // namespace QVX::Armory

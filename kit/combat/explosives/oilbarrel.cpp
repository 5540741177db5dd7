/*
 * Runs a barrel from first hit to explosion. Bullets and nearby explosions both go through
 * GetShooted, which lowers life and may light the fire; Update then burns the rest away and calls
 * Explode.
 */
#include "kit/combat/explosives/oilbarrel.h"

#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"

namespace QVX::Armory {

void OilBarrel::StartExtended() {
  lifeVariationSpeed = static_cast<float>(engine::Random::RangeIntInclusive(5, 14));
  if (!fireParticle.IsSet()) return;
  engine::GameObject* fire = fireParticle.Instantiate(GetTransform().Position(), engine::Quaternion{1, 0, 0, 0},
                                                      particleContainer ? &particleContainer->GetTransform() : nullptr);
  if (!fire) return;
  fire->SetName(fireParticle.name);
  fire->SetActive(false);
  fireParticleInstanciated.Reset(fire);
}

void OilBarrel::ShowFire(bool on) { engine::SetShown(fireParticleInstanciated, on); }

void OilBarrel::Update() {
  if (!isWorking) {
    if (engine::Material* m = QVX::Basics::BasicFunctions::GetMainMaterial(&GetTransform()))
      m->SetColor(engine::Color::Black());
  } else if (onFire) {
    life -= lifeVariationSpeed * engine::Time::DeltaTime();
    if (life <= 0.0f) {
      life = 0.0f;
      onFire = false;
      ShowFire(false);
      // The counter is already 0 here, since fire only starts at 0 and nothing raises it before
      // the explosion.
      Explode();
    }
  }
  if (engine::GameObject* fire = fireParticleInstanciated.Get())
    fire->GetTransform().SetPosition(GetTransform().Position());
  CountDownBetweenExplosions();
}

void OilBarrel::OnTriggerEnter(engine::Collider& other) {
  if (GenericPhyBullet::CarriedBy(other)) GetShooted();
}

// A nearby explosion counts as one shot, so the barrel does not explode inside that chain; its own
// later explosion starts a new one.
void OilBarrel::DoSomethingBecauseImNearToExplosion(const std::string& /*zone*/) { GetShooted(); }

void OilBarrel::GetShooted() {
  if (!isWorking) return;
  // Shots cost life even while the counter runs or the fire burns, but only Update sets off the
  // explosion. One shot leaves 90, which burns for 9 seconds at 10 a second.
  life -= LIFE_PER_SHOT;
  if (!onFire && counterBetweenExplosions == 0.0f) {
    onFire = true;
    ShowFire(true);
  }
}

void OilBarrel::Explode() {
  if (!isWorking || counterBetweenExplosions != 0.0f) return;
  ExplosionProcedure(nullptr, "OilBarrel.Explode");
  // Up is the barrel's own axis, so one lying on its side is thrown sideways.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(THROW_SPEED * GetTransform().Up());
}

}  // namespace QVX::Armory

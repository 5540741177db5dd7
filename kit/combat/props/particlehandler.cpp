/*
 * Turns a hit into a short-lived effect: AddParticle picks the kind from the collider, NewBlood or
 * NewSpark settles the place, and Spawn makes the object and schedules its removal. The effects
 * are gathered under one container, fetched in Awake.
 */
#include "kit/combat/props/particlehandler.h"

#include "kit/combat/props/decalandparticletype.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/physics/raycasthit.h"

namespace QVX::Armory {

engine::Handle<ParticleHandler> ParticleHandler::Singleton;

void ParticleHandler::Awake() {
  Singleton.Reset(this);
  particleContainer.Reset(QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_PARTICLES"));
}

void ParticleHandler::OnDestroy() {
  if (Singleton.Get() == this) Singleton.Reset();
}

void ParticleHandler::AddParticle(const engine::RaycastHit& hit) {
  using Type = DecalAndParticleType::ParticleType;
  switch (DecalAndParticleType::GetParticleType(hit.collider.Get())) {
    case Type::blood: NewBlood(hit.point, hit.normal); break;
    case Type::metal: NewSpark(hit.point, hit.normal); break;
    case Type::noParticle:
    case Type::wood:
    case Type::ground: break;
  }
}

void ParticleHandler::NewBlood(const engine::Vector3& point, const engine::Vector3& normal) {
  Spawn(bloodParticle, point, normal);
}

void ParticleHandler::NewSpark(const engine::Vector3& point, const engine::Vector3& normal) {
  // Each axis is drawn separately, so a spark lands within a cube reaching 0.15 to either side of
  // the hit, and repeated hits on one spot spread out.
  auto scatter = [] { return engine::Random::Range(-SPARK_SCATTER, SPARK_SCATTER); };
  const engine::Vector3 offset{scatter(), scatter(), scatter()};
  Spawn(sparkParticle, point + offset, normal);
}

void ParticleHandler::Spawn(const engine::Template& particle, const engine::Vector3& point,
                            const engine::Vector3& normal) {
  if (!particle.IsSet()) return;
  // The template's up axis is turned onto the surface normal, so the effect points away from the
  // surface. Without a container it is made with no parent.
  engine::GameObject* p = particle.Instantiate(point, engine::Quat::FromToRotation(engine::Vec3::Up(), normal),
                                               particleContainer ? &particleContainer->GetTransform() : nullptr);
  if (p) engine::Destroy(p, PARTICLE_LIFE);
}

}  // namespace QVX::Armory

#pragma once
// Hit particles: blood or sparks by the surface's tag, each made at the hit and gone
// half a second later.
#include "platform/core/core.h"

namespace engine {
struct RaycastHit;
}

namespace QVX::Armory {

class ParticleHandler : public engine::Behaviour {
 public:
  static engine::Handle<ParticleHandler> Singleton;
  static constexpr float PARTICLE_LIFE = 0.5f;
  static constexpr float SPARK_SCATTER = 0.15f;

  engine::Template sparkParticle, bloodParticle;
  engine::Handle<engine::GameObject> particleContainer;  // "_PARTICLES"

  void Awake() override;
  void OnDestroy() override;

  // Blood on a blood-tagged surface, sparks on metal (and untagged) ones, nothing else.
  void AddParticle(const engine::RaycastHit& hit);
  void NewBlood(const engine::Vector3& point, const engine::Vector3& normal);
  void NewSpark(const engine::Vector3& point, const engine::Vector3& normal);

 private:
  void Spawn(const engine::Template& particle, const engine::Vector3& point, const engine::Vector3& normal);
};

}  // namespace QVX::Armory

#pragma once
// The tag of a hit surface: which decal a bullet leaves on it and which particle it
// raises. A tag covers every collider under it that has no tag of its own.
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Armory {

class DecalAndParticleType : public engine::Behaviour {
 public:
  enum class DecalType { noDecal = 0, weapon = 1 };
  enum class ParticleType { noParticle = 0, wood = 1, metal = 2, ground = 3, blood = 4 };

  DecalType decalType = DecalType::weapon;
  ParticleType particleType = ParticleType::metal;

  // The tag's types on the collider's object; weapon and metal when it has none.
  static DecalType GetDecalType(const engine::Collider* collider);
  static ParticleType GetParticleType(const engine::Collider* collider);
  // Every object under t (t included) with a collider and no tag gets a tag of these types.
  static void PropagateToAllOfOurChildrens(engine::Transform* t, DecalType decal, ParticleType particle);

  void Start() override;
};

}  // namespace QVX::Armory

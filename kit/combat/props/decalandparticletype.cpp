/*
 * Answers which decal and particle a collider calls for, by reading the tag on the collider's own
 * object. Parents are not searched at lookup; instead Start copies a tag's types down to the
 * untagged colliders below it. Lookups made before that get the defaults.
 */
#include "kit/combat/props/decalandparticletype.h"

#include <vector>

#include "platform/physics/collider.h"

namespace QVX::Armory {

namespace {
DecalAndParticleType* TagOf(const engine::Collider* collider) {
  return collider ? collider->GetComponent<DecalAndParticleType>() : nullptr;
}

// The walk goes on below an object that is skipped, so an untagged collider under a tagged one is
// collected too.
void CollectUntagged(engine::Transform* t, std::vector<engine::GameObject*>& out) {
  engine::GameObject& o = t->GetGameObject();
  if (o.GetComponent<engine::Collider>() && !o.GetComponent<DecalAndParticleType>()) out.push_back(&o);
  for (engine::Transform* child : t->Children()) CollectUntagged(child, out);
}
}  // namespace

DecalAndParticleType::DecalType DecalAndParticleType::GetDecalType(const engine::Collider* collider) {
  const DecalAndParticleType* tag = TagOf(collider);
  return tag ? tag->decalType : DecalType::weapon;
}

DecalAndParticleType::ParticleType DecalAndParticleType::GetParticleType(const engine::Collider* collider) {
  const DecalAndParticleType* tag = TagOf(collider);
  return tag ? tag->particleType : ParticleType::metal;
}

void DecalAndParticleType::PropagateToAllOfOurChildrens(engine::Transform* t, DecalType decal,
                                                        ParticleType particle) {
  if (!t) return;
  std::vector<engine::GameObject*> untagged;  // gathered first: tagging adds components
  CollectUntagged(t, untagged);
  for (engine::GameObject* o : untagged) {
    // Each added tag is a full component with its own Start; that walk finds the colliders already
    // tagged here and leaves them as they are.
    auto* tag = o->AddComponent<DecalAndParticleType>();
    tag->decalType = decal;
    tag->particleType = particle;
  }
}

void DecalAndParticleType::Start() { PropagateToAllOfOurChildrens(&GetTransform(), decalType, particleType); }

}  // namespace QVX::Armory

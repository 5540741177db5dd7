/*
 * Carries out an explosion and passes it on to the explosives around it. Start registers the
 * object and prepares its containers and sound emitter, then gives the derived kind its turn
 * through StartExtended. A derived kind decides when to call ExplosionProcedure, which deals the
 * damage, marks the object as spent and starts or continues a chain. The chain state is shared by
 * all explosives, because one explosion can set off another inside the same call.
 */
#include "kit/combat/explosives/explosionableobject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/combat/maincharacter.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericenemybase.h"
#include "platform/audio/audiosource.h"

namespace QVX::Armory {

using engine::GameObject;
using engine::Vector3;

QVX::Generic::LiveRegistry<ExplosionableObject> ExplosionableObject::registry_;

namespace {
// The explosives already told in the chain being served: a chain tells each one once,
// so two mines (or a mine and a barrel) that set each other off cannot loop.
int chainDepth = 0;
// These pointers are only compared, never followed, so an entry may outlive its object until the
// next chain clears the list.
std::vector<const ExplosionableObject*> chainVisited;
}  // namespace

std::vector<engine::Handle<ExplosionableObject>> ExplosionableObject::explosionableObjectList() {
  return registry_.Snapshot();
}

float ExplosionableObject::CharacterDamageAtDistance(float d) {
  if (!(d < EXPLOSION_RADIUS)) return 0.0f;  // NaN too
  if (d <= 0.0f) return DAMAGE_AT_CENTRE;
  // At distance 3 the ratio is 2 and the damage 5 * 8 = 40; just inside 6 it is about 5. The cube
  // is taken in double and capped because a tiny distance such as 1e-13 would overflow a float.
  const double ratio = static_cast<double>(EXPLOSION_RADIUS) / static_cast<double>(d);
  const double damage = 5.0 * ratio * ratio * ratio;
  return static_cast<float>(std::min(damage, static_cast<double>(std::numeric_limits<float>::max())));
}

void ExplosionableObject::Start() {
  // The order matters: OilBarrel's StartExtended already uses the particle container made here.
  SetUpExplosive();
  StartExtended();
}

// Only the destroyed explosive leaves: the others keep chaining.
void ExplosionableObject::OnDestroy() { registry_.Remove(this); }

void ExplosionableObject::SetUpExplosive() {
  registry_.Add(this);
  particleContainer.Reset(QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_PARTICLES"));
  audioSourcesContainer.Reset(QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_AUDIO_SOURCES"));
  // The emitter hangs under the shared container, not under the explosive, so a mine moved to its
  // parking position does not drag its sound along.
  GameObject* emitter = GameObject::Create(GetGameObject().Name() + "_ExplosionSound",
                                           &audioSourcesContainer->GetTransform());
  auto* source = emitter->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(explosionSound);
  soundEmitter.Reset(source);
}

void ExplosionableObject::CountDownBetweenExplosions() {
  // Clamping gives exactly 0, which the kinds rely on when they compare the counter with 0.0f.
  counterBetweenExplosions = std::max(0.0f, counterBetweenExplosions - engine::Time::DeltaTime());
}

void ExplosionableObject::ExplosionProcedure(QVX::Generic::GenericWeaponBase* weapon, const std::string& zone) {
  const Vector3 p = GetTransform().Position();
  // Restarted before any damage is dealt, so an Explode reached again from inside this procedure
  // is turned away.
  counterBetweenExplosions = TIME_BETWEEN_EXPLOSIONS;
  if (explosionParticle.IsSet()) {
    explosionParticle.Instantiate(p, engine::Quaternion{1, 0, 0, 0},
                                  particleContainer ? &particleContainer->GetTransform() : nullptr);
  } else {
    engine::Debug::Log("NOTE -> explosionParticle is NULL, you have to add it");
  }
  // Enemies take the same damage anywhere in the radius, while characters below lose less with
  // distance. Passing p as both origin and hit point leaves the push without a direction.
  for (const auto& enemy : QVX::Generic::GenericEnemyBase::EnemyList())
    if (enemy && glm::distance(enemy->GetTransform().Position(), p) < EXPLOSION_RADIUS)
      enemy->GetShooted(weapon, p, p, EXPLOSION_PUSH_SPEED, damageWhenExploding, zone);
  for (const auto& character : MainCharacter::MainCharacterList()) {
    if (!character) continue;
    const float d = glm::distance(character->GetTransform().Position(), p);
    if (d < EXPLOSION_RADIUS) character->ReceiveAttack(CharacterDamageAtDistance(d), zone);
  }
  isWorking = false;
  if (engine::AudioSource* source = soundEmitter.Get()) {
    source->GetTransform().SetPosition(p);
    QVX::Basics::BasicFunctions::PlaySound(source, explosionSound, 1.0f);
  }
  CollideAllNearExplosionableObjects();
}

void ExplosionableObject::CollideAllNearExplosionableObjects() {
  // Only the outermost call starts a new list. If mine A sets off mine B, B's call runs at depth 1
  // and keeps A on the list, so B does not tell A again.
  if (chainDepth == 0) chainVisited.clear();
  if (std::find(chainVisited.begin(), chainVisited.end(), this) == chainVisited.end()) chainVisited.push_back(this);
  ++chainDepth;
  const Vector3 p = GetTransform().Position();
  for (const auto& other : explosionableObjectList()) {
    ExplosionableObject* e = other.Get();
    if (!e || e == this || std::find(chainVisited.begin(), chainVisited.end(), e) != chainVisited.end()) continue;
    if (glm::distance(e->GetTransform().Position(), p) >= CHAIN_RADIUS) continue;
    // Listed before it is told, since its own explosion runs inside the next call and may reach
    // further explosives that would otherwise tell it again.
    chainVisited.push_back(e);
    e->DoSomethingBecauseImNearToExplosion("CollideAllNearExplosionableObjects");
  }
  --chainDepth;
}

}  // namespace QVX::Armory

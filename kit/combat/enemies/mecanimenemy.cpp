/*
 * Drives the body, sounds and gore of an enemy through its life, death and revival. StartExtended
 * looks up the child objects and keeps handles to them, which the other methods test before use,
 * so an enemy lacking some of these parts still works. KillExtended swaps the capsule for a pushed
 * ragdoll and, if GoreWanted agrees, replaces the body with loose pieces. ResurrectExtended undoes
 * this for the same objects, so nothing is looked up or listed again.
 */
#include "kit/combat/enemies/mecanimenemy.h"

#include "kit/combat/enemies/meatpiece.h"
#include "kit/combat/props/enemykillerelement.h"
#include "kit/combat/props/enemyrandomizer.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericweaponbase.h"
#include "kit/foundations/materialrandomizer.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/capsulecollider.h"

namespace QVX::Armory {

using QVX::Basics::BasicFunctions;
using QVX::Generic::GenericWeaponBase;

void MecanimEnemy::StartExtended() {
  if (engine::Transform* body = GetTransform().Find("Character")) {
    legacyAnimation.Reset(body->GetGameObject().GetComponent<engine::Animation>());
    animator.Reset(body->GetGameObject().GetComponent<engine::Animator>());
    enemyRandomizer.Reset(body->GetGameObject().GetComponent<EnemyRandomizer>());
    materialRandomizer.Reset(body->GetGameObject().GetComponent<QVX::Generic::MaterialRandomizer>());
  }
  if (engine::Transform* killer = GetTransform().FindDeep("EnemyKillerElement"))
    killerElement.Reset(killer->GetGameObject().GetComponent<EnemyKillerElement>());
  if (EnemyKillerElement* killer = killerElement.Get()) killer->SetDamageWhenAttack(damageWhenAttack);
  if (engine::Transform* body = GetTransform().FindDeep("Character")) Character.Reset(&body->GetGameObject());
  // The ragdoll rests while the enemy lives; KillExtended wakes it.
  if (engine::Transform* ragdoll = Ragdoll()) BasicFunctions::DeactivateChildsRigidBody(ragdoll);
  // Numbered from 1; the first gap ends the list.
  meatPieces.clear();
  // With pieces 1, 2 and 4 present, the search for 3 fails and 4 is not listed. An object with the
  // right name but no MeatPiece component ends the list as well.
  for (int n = 1;; ++n) {
    engine::Transform* found = GetTransform().FindDeep("MeatPiece " + std::to_string(n));
    MeatPiece* piece = found ? found->GetGameObject().GetComponent<MeatPiece>() : nullptr;
    if (!piece) break;
    // Remember also marks the piece as taken, so its own Start, should it run later, returns at
    // once and cannot hide a piece that has already been freed.
    piece->Remember();
    piece->Parentize();
    meatPieces.emplace_back(piece);
  }
}

// The ragdoll is the body's bones: the enemy's own capsule and controller stay as they are.
engine::Transform* MecanimEnemy::Ragdoll() const {
  engine::GameObject* body = Character.Get();
  return body ? &body->GetTransform() : nullptr;
}

void MecanimEnemy::PlayFrom(const std::vector<const engine::AudioClip*>& list, float volume) {
  if (list.empty()) return;
  // The upper bound is exclusive, unlike in RangeIntInclusive: three clips give indices 0 to 2.
  const engine::AudioClip* clip = list[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(list.size())))];
  BasicFunctions::PlaySound(GetGameObject().GetComponent<engine::AudioSource>(), clip, volume);
}

void MecanimEnemy::UpdateCharacterStatesByCharacterStateExtended() {
  if (EnemyKillerElement* killer = killerElement.Get()) killer->GetGameObject().SetActive(!GetDead());
}

void MecanimEnemy::UpdateSoundsExtended() {
  if (GetDead()) return;
  // The counter starts at 4, so the first sound comes after about 4 seconds and later ones after a
  // whole number of seconds from 13 to 29. It is rewound even when the list is empty.
  if (counterBetweenWalkingSounds <= 0.0f) {
    counterBetweenWalkingSounds = static_cast<float>(engine::Random::RangeIntInclusive(13, 29));
    PlayFrom(walkingSoundList, WALKING_VOLUME);
  }
  counterBetweenWalkingSounds -= engine::Time::DeltaTime();
}

bool MecanimEnemy::GoreWanted(const GenericWeaponBase* weapon, bool forced) {
  // Rolls 0 to 34 out of 0 to 99 pass, which makes 35 in 100; a forced explosion skips the roll.
  // Without a weapon, as with a mine, nothing can forbid the gore.
  const bool wanted = forced || engine::Random::RangeIntInclusive(0, 99) < GORE_CHANCE;
  return wanted && (!weapon || weapon->MeatExplosionAllowed);
}

void MecanimEnemy::KillExtended(GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                                float strikeSpeed, bool forceEnemyExplosion) {
  if (auto* capsule = GetGameObject().GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  auto* audio = GetGameObject().GetComponent<engine::AudioSource>();
  // Stopping comes before the death sound because both use the same source; the other way round
  // would cut the death sound off.
  BasicFunctions::StopSound(audio);
  PlayFrom(deadSoundList, DEAD_VOLUME);
  engine::Transform* ragdoll = Ragdoll();
  // With manualChildRigidBodiesEnabling set, the bones are neither woken nor pushed here.
  // Otherwise they are activated first, so that the velocity reaches bodies that can move.
  if (!manualChildRigidBodiesEnabling && ragdoll) {
    BasicFunctions::ActivateChildsRigidBody(ragdoll);
    BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(ragdoll, o, p, strikeSpeed, STRIKE_RADIUS);
  }
  // An enemy without pieces leaves here too, so its body stays visible as a ragdoll instead of
  // vanishing with nothing in its place.
  if (!GoreWanted(weapon, forceEnemyExplosion) || meatPieces.empty()) return;
  if (meatBloodExplosionParticle.IsSet()) {
    engine::GameObject* particles = BasicFunctions::CreateContainerIfNotExists("_PARTICLES");
    if (engine::GameObject* blood = meatBloodExplosionParticle.Instantiate(
            GetTransform().Position(), engine::Quaternion(1, 0, 0, 0), particles ? &particles->GetTransform() : nullptr))
      engine::Destroy(blood, BLOOD_LIFE);
  }
  // The pieces leave the hierarchy before the body is switched off; one still hanging under
  // Character would be hidden along with it.
  for (const engine::Handle<MeatPiece>& piece : meatPieces)
    if (MeatPiece* p2 = piece.Get()) p2->Free(o, p, strikeSpeed);
  if (engine::GameObject* body = Character.Get()) body->SetActive(false);
}

void MecanimEnemy::ResurrectExtended() {
  if (engine::Transform* ragdoll = Ragdoll()) {
    // Motion is stopped before the bones are put to rest, so the revived body does not carry over
    // the speed of its death.
    BasicFunctions::StopChildsRigidBody(ragdoll);
    BasicFunctions::DeactivateChildsRigidBody(ragdoll);
  }
  if (EnemyRandomizer* dress = enemyRandomizer.Get()) dress->Randomize();
  if (QVX::Generic::MaterialRandomizer* look = materialRandomizer.Get()) look->RandomizeMaterial();
  // The pieces return to their places and are hidden before the whole body is shown again, so the
  // two are not seen together.
  for (const engine::Handle<MeatPiece>& piece : meatPieces)
    if (MeatPiece* p = piece.Get()) p->Parentize();
  if (auto* capsule = GetGameObject().GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
  if (engine::GameObject* body = Character.Get()) body->SetActive(true);
}

}  // namespace QVX::Armory

/*
 * Keeps the life total of an enemy and moves its body between two setups: alive it is kinematic
 * with a trigger capsule, dead it is dynamic with a solid one. Awake gathers the components and
 * records the home position, TakeDamage leads to Death once, and Restore reverses the switch. The
 * capsule changes only while disableCapsuleColliders is set.
 */
#include "kit/combat/enemies/generalenemieshealth.h"

#include "kit/foundations/basicdefines.h"
#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Armory {

void GeneralEnemiesHealth::Awake() {
  engine::GameObject& object = GetGameObject();
  actualAnimator.Reset(object.GetComponent<engine::Animator>());
  enemyAudioSource.Reset(object.GetComponent<engine::AudioSource>());
  capsuleCollider.Reset(object.GetComponent<engine::CapsuleCollider>());
  actualAgent.Reset(object.GetComponent<engine::NavMeshAgent>());
  actualRigidBody.Reset(object.GetComponent<engine::Rigidbody>());
  if (showOptionalWarnings) {
    if (!actualAnimator) engine::Debug::LogWarning("WARNING: there is no actualAnimator component for this enemy");
    if (!enemyAudioSource) engine::Debug::LogWarning("WARNING: there is no enemyAudioSource component for this enemy");
    if (!deadExplosionParticle.IsSet())
      engine::Debug::LogWarning("WARNING: there is no deadExplosionParticle for this enemy");
  }
  const std::pair<bool, const char*> required[] = {
      {static_cast<bool>(capsuleCollider), "WARNING: you need a capsuleCollider component for this enemy"},
      {static_cast<bool>(actualAgent), "WARNING: you need a actualAgent component for this enemy"},
      {static_cast<bool>(actualRigidBody), "WARNING: you need a actualRigidBody component for this enemy"}};
  bool complete = true;
  // The loop runs through the whole table before giving up, so one launch reports each missing
  // component.
  for (const auto& [present, warning] : required) {
    if (present) continue;
    engine::Debug::LogWarning(warning);
    complete = false;
  }
  // Leaving here guarantees that the capsule and rigidbody exist, which is why they are used below
  // without a check.
  if (!complete) {
    object.SetActive(false);
    return;
  }
  currentHealth = startingHealth;
  restorePosition = GetTransform().Position();
  if (disableCapsuleColliders) capsuleCollider->SetIsTrigger(true);
  actualRigidBody->SetIsKinematic(true);
}

void GeneralEnemiesHealth::TakeDamage(int amount, const engine::Vector3& /*hitPoint*/, const std::string& /*zone*/) {
  // Hits after death are dropped, so Death runs once per life. With 100 health, two hits of 60
  // leave 40 and then -20, and the second one kills.
  if (isDead) return;
  if (engine::AudioSource* audio = enemyAudioSource.Get()) audio->Play();
  currentHealth -= amount;
  if (currentHealth <= 0) Death();
}

void GeneralEnemiesHealth::Death() {
  isDead = true;
  // Update adds to deadTime in life as well, so it must restart here to measure the time since
  // this death.
  deadTime = 0.0f;
  if (engine::CapsuleCollider* capsule = capsuleCollider.Get(); capsule && disableCapsuleColliders)
    capsule->SetIsTrigger(false);
  if (engine::Animator* animator = actualAnimator.Get()) animator->SetTrigger("Dead");
  if (engine::AudioSource* audio = enemyAudioSource.Get(); audio && deathClip) {
    audio->SetClip(deathClip);
    audio->Play();
  }
  // The burst is placed before the body is moved far away, otherwise it would appear at the
  // parking position.
  if (deadExplosionParticle.IsSet())
    if (engine::GameObject* burst =
            deadExplosionParticle.Instantiate(GetTransform().Position(), engine::Quaternion(1, 0, 0, 0)))
      engine::Destroy(burst, PARTICLE_LIFE);
  if (dissapearOnDead) GetTransform().SetPosition(QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  if (engine::Rigidbody* body = actualRigidBody.Get()) body->SetIsKinematic(false);
}

void GeneralEnemiesHealth::Restore() {
  // The body returns home before the agent is enabled, so that the agent starts from there and not
  // from the parking position.
  GetTransform().SetPosition(restorePosition);
  currentHealth = startingHealth;
  isDead = false;
  if (engine::NavMeshAgent* agent = actualAgent.Get()) agent->SetEnabled(true);
  if (engine::CapsuleCollider* capsule = capsuleCollider.Get(); capsule && disableCapsuleColliders)
    capsule->SetIsTrigger(true);
  if (engine::Rigidbody* body = actualRigidBody.Get()) body->SetIsKinematic(true);
}

}  // namespace QVX::Armory

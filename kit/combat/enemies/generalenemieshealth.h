#pragma once
// Health of the simple melee enemy: whole-number damage, a death with its trigger,
// clip and burst, parking far away, and a restore to where it first stood.
#include <string>

#include "platform/core/core.h"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class NavMeshAgent;
class Rigidbody;
struct AudioClip;
}  // namespace engine

namespace QVX::Armory {

class GeneralEnemiesHealth : public engine::Behaviour {
 public:
  static constexpr float PARTICLE_LIFE = 4.0f;

  int startingHealth = 100;
  int currentHealth = 0;
  float sinkSpeed = 2.5f;
  int scoreValue = 10;
  const engine::AudioClip* deathClip = nullptr;
  engine::Template deadExplosionParticle;
  bool disableCapsuleColliders = true;
  bool dissapearOnDead = true;
  bool showOptionalWarnings = false;

  engine::Handle<engine::Animator> actualAnimator;
  engine::Handle<engine::AudioSource> enemyAudioSource;
  engine::Handle<engine::CapsuleCollider> capsuleCollider;
  engine::Handle<engine::NavMeshAgent> actualAgent;
  engine::Handle<engine::Rigidbody> actualRigidBody;
  float deadTime = 0.0f;
  bool isDead = false;
  bool isSinking = false;
  engine::Vector3 restorePosition{0.0f};

  void Awake() override;
  void Update() override { deadTime += engine::Time::DeltaTime(); }

  void TakeDamage(int amount, const engine::Vector3& hitPoint, const std::string& zone);
  void Restore();

 private:
  void Death();
};

}  // namespace QVX::Armory

#pragma once
// A navigation-agent enemy: it picks a target (a decoy, the player's hero, a gathering
// point; random points while the hero is dead), runs or walks toward it and attacks by
// distance, takes hits divided by its resistance and dies once, counting one kill.
// Derived enemies dress it through six hooks; a manual enemy is driven from outside.
#include <array>
#include <string>

#include "kit/foundations/genericenemybase.h"
#include "platform/core/core.h"

namespace engine {
class Animation;
class Animator;
class CharacterController;
class NavMeshAgent;
}  // namespace engine
namespace QVX::Generic {
class GenericIndicator;
}

namespace QVX::Armory {

class MainCharacter;

class GenericEnemy : public QVX::Generic::GenericEnemyBase {
 public:
  enum class CharacterState { walking = 0, attack_1 = 1, shooted_1 = 2, shooted_2 = 3, running = 4, stopped = 5 };

  static constexpr float STOPPING_DISTANCE = 30.0f;
  static constexpr float WALK_DISTANCE = 10.0f;
  static constexpr float WALK_SPEED = 2.0f;
  static constexpr float RUN_SPEED = 6.0f;
  static constexpr float HIT_SPEED = 1.0f;
  static constexpr float FULL_LIFE = 100.0f;
  static constexpr float MAX_DEAD_TIME = 9999.0f;
  static constexpr float ANIMATOR_FADE = 0.25f;  // seconds
  static constexpr float COLOR_FLASH = 0.1f;
  static constexpr float KILL_MESSAGE_TIME = 1.0f;
  static inline const std::array<std::string, 6> ANIMATION_NAMES{"Walk", "Attack_1", "Shooted_1", "Shooted_2", "Run",
                                                                 "Idle"};

  engine::Vector2 agentSpeedMultiplierRange{1.0f, 1.0f};
  std::string hudName = "GENERIC ENEMY";
  bool changeColorToShowStates = false;
  bool manualEnemy = false;
  bool staticEnemy = false;
  float resistance = 1.0f;

  float life = FULL_LIFE;
  float agentSpeedMultiplier = 1.0f;
  engine::Vector3 actualTarget{-14.0f, 3.0f, -5.0f};
  bool hasGeneralTarget = false;
  engine::Vector3 generalTarget{0.0f};
  float timerBeforeTakePlayerAsTarget = 0.0f;
  float timeBetweenRandomTargets = 0.0f;
  CharacterState characterState = CharacterState::stopped;
  bool deadState = false;
  float deadTime = 0.0f;
  int animationSpeed = 1;
  float timerChangingColor = 0.0f;
  engine::Color baseColor = engine::Color::White();
  engine::Vector3 basePosition{0.0f}, baseLocalPosition{0.0f};

  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::CharacterController> characterController;
  engine::Handle<QVX::Generic::GenericIndicator> indicator;
  // The body's players; derived enemies may point them at a child.
  engine::Handle<engine::Animation> legacyAnimation;
  engine::Handle<engine::Animator> animator;

  void Start() final;
  void Update() final;

  bool GetDead() override { return life <= 0.0f; }
  void GetShootedExtended(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                          float strikeSpeed, float lifeDamage) override;
  bool GetCanBeRespawned() override { return GetDead() && deadTime > respawnTime; }
  void Resurrect(const engine::Vector3& position) override;
  void Kill(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
            float strikeSpeed, bool forceEnemyExplosion) override;
  void SetGeneralTarget(bool hasGT, const engine::Vector3& target, float t) override;

  virtual void GetShootedExtendedEvenMore(QVX::Generic::GenericWeaponBase* /*weapon*/, const engine::Vector3& /*o*/,
                                          const engine::Vector3& /*p*/, float /*strikeSpeed*/, float /*lifeDamage*/) {}
  virtual void StartExtended() {}
  virtual void UpdateSoundsExtended() {}
  virtual void UpdateCharacterStatesByCharacterStateExtended() {}
  virtual void KillExtended(QVX::Generic::GenericWeaponBase* /*weapon*/, const engine::Vector3& /*o*/,
                            const engine::Vector3& /*p*/, float /*strikeSpeed*/, bool /*forceEnemyExplosion*/) {}
  virtual void ResurrectExtended() {}

  float GetDeadTime() const { return deadTime; }
  void ForceState(CharacterState state, bool updateAnim);
  void EmphasiseColor() { timerChangingColor = COLOR_FLASH; }
  void ChangeAgentSpeedMultiplier();
  // The next state by distance to the target (what the state step applies).
  CharacterState ChooseState() const;

  void OnTriggerEnter(engine::Collider& other) override { HitByBullet(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;

  // A missing hero counts as a dead one.
  static bool PlayerHeroDead();

 private:
  void HitByBullet(const engine::Collider& other);
  void UpdateBasics();
  void UpdateTarget();
  void UpdateStateStep();
  void UpdateAnimation();
  void UpdateTimers();
  void PlayClipNow(CharacterState state);
  void SwitchPlayers(bool on);
  const std::string& AnimationName(CharacterState state) const {
    return ANIMATION_NAMES[static_cast<size_t>(state)];
  }

  engine::Vector3 requestedDestination_{0.0f};
  bool hasRequestedDestination_ = false;
};

}  // namespace QVX::Armory

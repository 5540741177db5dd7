#pragma once
// The pooled pedestrian: it is handed to a path point, stands there, frees the point
// when it is switched off, rolls its normal states (idle, walking, running), heads for
// its target point through its navigation agent (or slides there without navigation),
// flees scary zones toward safe zones and answers hits by losing life, dying or
// changing its behaviour toward the attacker.
#include <functional>
#include <string>

#include "kit/crowdsim/genericobject.h"

namespace engine {
class NavMeshAgent;
}

namespace QVX::Generic {
class GenericKiller;
class GenericRendererBase;
class GenericSafeZone;
class GenericScaryZone;
}  // namespace QVX::Generic

namespace QVX::Crowdsim {

class IndividualPathPoint;

class GenericIndividual : public GenericObject {
 public:
  enum class cState { idle = 0, walking = 1, attacking = 2, running = 3, scared = 4, runningFromAttacker = 5, dead = 6 };
  enum class cGender { male = 0, female = 1, other = 2 };
  enum class cBehavior { random = 0, brave = 1, fearful = 2, neutral = 3 };

  // How far ahead a fleeing pedestrian aims, away from what it flees.
  static constexpr float FLEE_DISTANCE = 4.0f;
  // The cap on the speed of an attacker closing in.
  static constexpr float MAX_ATTACK_SPEED = 4.0f;

  float baseLife = 100.0f;
  engine::Vector2 baseRotationRange{0.0f, 0.0f};
  cGender gender = cGender::other;
  int idleProbability = 20;
  int walkingrobability = 75;
  int runningProbability = 5;
  engine::Vector2 idleStateTimeRange{4.0f, 9.0f};
  engine::Vector2 walkingStateTimeRange{4.0f, 9.0f};
  engine::Vector2 runningStateTimeRange{4.0f, 9.0f};
  float walkingSpeed = 2.0f, runningSpeed = 4.0f, attackingSpeed = 4.0f, runningFromAttackerSpeed = 4.0f,
        scaredSpeed = 4.0f;
  cBehavior defaultBehavior = cBehavior::random;
  int braveProbability = 40;
  int fearfulgrobability = 40;
  int neutralProbability = 10;
  float braveRunningDistance = 6.0f;
  float braveWalkingDistance = 3.0f;
  bool allowDebugApocalypse = false;  // authoring only

  cState state = cState::idle;
  cBehavior actualBehavior = cBehavior::neutral;
  int totalStatesProbability = 0;
  int totalBehaviorProbability = 0;
  engine::Handle<IndividualPathPoint> basePathPoint;
  engine::Handle<IndividualPathPoint> targetPathPoint;
  float randomNormalStateCounter = 0.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::GameObject> lastScaryZone;
  engine::Handle<engine::GameObject> lastSafeZone;
  engine::Handle<QVX::Generic::GenericSafeZone> lastSafeZoneAchieved;
  float scaredTime = 0.0f;
  float actualLife = 100.0f;
  engine::Handle<engine::GameObject> targetToAttack;
  float actualSpeed = 1.0f;
  engine::Handle<QVX::Generic::GenericRendererBase> genericRendererBase;

  // The integer rolls of a pedestrian (state, behaviour, hit reaction), each in
  // [0, total). Tests replace the source; empty means the engine's random source.
  using RollFunction = std::function<int(int total)>;
  static RollFunction& RollSource();
  static int Roll(int total);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& col) override;

  bool CanBeEnabled() override { return static_cast<bool>(basePathPoint); }
  void Kill() override { GoToDead(); }
  void Resurrect(const std::string& text) override;

  virtual void InitialiseIndividual(IndividualPathPoint* point, const engine::Vector3& offset);

  void GoToIdle(float time, bool force);
  void GoToWalk(float time, bool force);
  void GoToRun(float time, bool force);
  void GoToSafeZone(engine::GameObject* zone, float time);
  void GoToScared(QVX::Generic::GenericScaryZone* scaryZone);
  void GoToDead();
  void ManualDead() { GoToDead(); }
  void ManualResurrection() { Resurrect("ManualResurrection"); }
  void GoToRandomNormalState(bool force);
  // The normal state a roll r in [0, totalStatesProbability) picks, and the behaviour a
  // roll r in [0, totalBehaviorProbability) picks.
  cState NormalStateForRoll(int r) const;
  cBehavior BehaviorForRoll(int r) const;
  void ReceiveHit(QVX::Generic::GenericKiller* killer, const engine::Vector3& origin, const engine::Vector3& direction,
                  float damage, float speed);
  bool GetDead() const { return state == cState::dead; }
  bool GetNormalState() const { return state != cState::scared && state != cState::dead; }
  bool GetOnNormalMovement() const { return state == cState::walking || state == cState::running; }
  void DoOnBraveState() { DoOnBraveStateExtended(); }
  void DoOnFearFulState() { DoOnFearFulStateExtended(); }

  void HandleBehaviors();
  void HandleStates();
  float GetAgentSpeedByState();
  void SetIndividualSpeed(float speed);
  void SetIndividualDestination(const engine::Vector3& destination);
  // A point FLEE_DISTANCE away from `from`, on the far side of this pedestrian; its own
  // position when both coincide.
  engine::Vector3 GetFleePoint(const engine::Vector3& from) const;
  // The agent is there to steer: active, enabled and on the navigation mesh.
  bool AgentCanSteer() const;

  virtual void AwakeExtended() {}
  virtual void UpdateExtended() {}
  virtual void OnTriggerStayExtended(engine::Collider& /*other*/) {}
  virtual void GoToIdleExtended() {}
  virtual void GoToWalkExtended() {}
  virtual void GoToRunExtended() {}
  virtual void GoToScaredExtended() {}
  virtual void GoToDeadExtended() {}
  virtual void ResurrectExtended() {}
  virtual void ReceiveHitExtended(QVX::Generic::GenericKiller* /*killer*/, const engine::Vector3& /*origin*/,
                                  const engine::Vector3& /*direction*/, float /*damage*/, float /*speed*/) {}
  virtual bool GetSpecialNoMovementState() { return false; }
  virtual void DoOnBraveStateExtended() {}
  virtual void DoOnFearFulStateExtended() {}

 private:
  // A scared or dead pedestrian changes only when forced.
  bool ChangeNormalState(cState to, float time, bool force);
  void HandleScared(float dt);
  // Lets the point it owned take another pedestrian.
  void FreeBasePoint();
};

}  // namespace QVX::Crowdsim

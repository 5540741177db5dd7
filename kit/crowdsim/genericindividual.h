#pragma once
// The pooled pedestrian: it is handed to a path point, stands there, frees the point
// when it is switched off, rolls its normal states (idle, walking, running) and answers
// hits by losing life, dying or changing its behaviour toward the attacker.
#include "kit/crowdsim/genericobject.h"

namespace QVX::Generic {
class GenericKiller;
}

namespace QVX::Crowdsim {

class IndividualPathPoint;

class GenericIndividual : public GenericObject {
 public:
  enum class cState { idle = 0, walking = 1, attacking = 2, running = 3, scared = 4, runningFromAttacker = 5, dead = 6 };
  enum class cGender { male = 0, female = 1, other = 2 };
  enum class cBehavior { random = 0, brave = 1, fearful = 2, neutral = 3 };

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

  cState state = cState::idle;
  cBehavior actualBehavior = cBehavior::neutral;
  int totalStatesProbability = 0;
  int totalBehaviorProbability = 0;
  engine::Handle<IndividualPathPoint> basePathPoint;
  engine::Handle<IndividualPathPoint> targetPathPoint;
  float randomNormalStateCounter = 0.0f;
  engine::Handle<engine::GameObject> lastScaryZone;
  engine::Handle<engine::GameObject> lastSafeZone;
  float scaredTime = 0.0f;
  float actualLife = 100.0f;
  engine::Handle<engine::GameObject> targetToAttack;
  float actualSpeed = 1.0f;

  void Awake() override;
  void OnDisable() override;
  bool CanBeEnabled() override { return static_cast<bool>(basePathPoint); }
  void Kill() override { GoToDead(); }
  void Resurrect(const std::string& text) override;

  virtual void InitialiseIndividual(IndividualPathPoint* point, const engine::Vector3& offset);

  void GoToIdle(float time, bool force);
  void GoToWalk(float time, bool force);
  void GoToRun(float time, bool force);
  void GoToDead();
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

  virtual void AwakeExtended() {}
  virtual void GoToIdleExtended() {}
  virtual void GoToWalkExtended() {}
  virtual void GoToRunExtended() {}
  virtual void GoToDeadExtended() {}
  virtual void ResurrectExtended() {}
  virtual void ReceiveHitExtended(QVX::Generic::GenericKiller* /*killer*/, const engine::Vector3& /*origin*/,
                                  const engine::Vector3& /*direction*/, float /*damage*/, float /*speed*/) {}

 private:
  // A scared or dead pedestrian changes only when forced.
  bool ChangeNormalState(cState to, float time, bool force);
};

}  // namespace QVX::Crowdsim

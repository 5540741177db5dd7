#include "kit/crowdsim/genericindividual.h"

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpathpoint.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/generickiller.h"

namespace QVX::Crowdsim {

void GenericIndividual::Awake() {
  IndividualHandler::GenericIndividualList().emplace_back(this);
  totalStatesProbability = idleProbability + walkingrobability + runningProbability;
  totalBehaviorProbability = braveProbability + fearfulgrobability + neutralProbability;
  GoToRandomNormalState(false);
  QVX::Basics::BasicFunctions::SetIgnoreRaycastLayer(&GetGameObject());
  AwakeExtended();
}

void GenericIndividual::InitialiseIndividual(IndividualPathPoint* point, const engine::Vector3& offset) {
  if (basePathPoint && !point) {
    GetGameObject().SetActive(false);
    return;
  }
  basePathPoint.Reset(point);
  if (!point) return;
  point->linkedGenericIndividual.Reset(this);
  targetPathPoint.Reset(point->GetRandomPathPoint());
  engine::Vector3 at = point->GetTransform().Position() + offset;
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (handler && handler->noNavMeshHandle) at.y += handler->fixedYForIndividuals;
  GetTransform().SetPosition(at);
  Resurrect("InitialiseIndividual");
  HandleWorkingState();
}

void GenericIndividual::OnDisable() {
  IndividualPathPoint* point = basePathPoint.Get();
  if (!point) return;
  // A switched-off pedestrian parks far away and lets its point take another one.
  GetTransform().SetPosition(BasicDefines::TOO_FAR_POSITION);
  if (point->linkedGenericIndividual == this) point->linkedGenericIndividual.Reset();
}

void GenericIndividual::Resurrect(const std::string& /*text*/) {
  actualLife = baseLife;
  GoToRandomNormalState(true);
  actualBehavior = cBehavior::neutral;
  ResurrectExtended();
}

bool GenericIndividual::ChangeNormalState(cState to, float time, bool force) {
  if (!force && !GetNormalState()) return false;
  state = to;
  lastScaryZone.Reset();
  lastSafeZone.Reset();
  if (force) randomNormalStateCounter = time;
  return true;
}

void GenericIndividual::GoToIdle(float time, bool force) {
  if (ChangeNormalState(cState::idle, time, force)) GoToIdleExtended();
}
void GenericIndividual::GoToWalk(float time, bool force) {
  if (ChangeNormalState(cState::walking, time, force)) GoToWalkExtended();
}
void GenericIndividual::GoToRun(float time, bool force) {
  if (ChangeNormalState(cState::running, time, force)) GoToRunExtended();
}

void GenericIndividual::GoToDead() {
  if (GetDead()) return;
  actualBehavior = cBehavior::neutral;
  state = cState::dead;
  GoToDeadExtended();
}

GenericIndividual::cState GenericIndividual::NormalStateForRoll(int r) const {
  if (r < idleProbability) return cState::idle;
  if (r < idleProbability + walkingrobability) return cState::walking;
  return cState::running;
}

GenericIndividual::cBehavior GenericIndividual::BehaviorForRoll(int r) const {
  if (r < fearfulgrobability) return cBehavior::fearful;
  if (r < fearfulgrobability + braveProbability) return cBehavior::brave;
  return cBehavior::neutral;
}

void GenericIndividual::GoToRandomNormalState(bool force) {
  const float dt = engine::Time::DeltaTime();
  if (!targetPathPoint) {
    GoToIdle(0.0f, force);
    return;
  }
  if (randomNormalStateCounter > 0.0f && !force) {
    randomNormalStateCounter -= dt;
    return;
  }
  const cState rolled = NormalStateForRoll(engine::Random::RangeInt(0, totalStatesProbability));
  if (rolled == cState::idle)
    GoToIdle(0.0f, force);
  else if (rolled == cState::walking)
    GoToWalk(0.0f, force);
  else
    GoToRun(0.0f, force);
  const engine::Vector2* range = state == cState::idle      ? &idleStateTimeRange
                                 : state == cState::walking ? &walkingStateTimeRange
                                 : state == cState::running ? &runningStateTimeRange
                                                            : nullptr;
  randomNormalStateCounter = (range ? engine::Random::Range(range->x, range->y) : randomNormalStateCounter) - dt;
}

void GenericIndividual::ReceiveHit(QVX::Generic::GenericKiller* killer, const engine::Vector3& origin,
                                   const engine::Vector3& direction, float damage, float speed) {
  if (IndividualHandler* handler = IndividualHandler::Singleton.Get()) handler->ThrowNewScaryZone(GetTransform().Position());
  targetToAttack = killer ? killer->realKillerTransform : engine::Handle<engine::GameObject>{};
  actualLife -= damage;
  if (GetDead()) {
    ReceiveHitExtended(killer, origin, direction, damage, speed);
    return;
  }
  if (actualLife <= 0.0f) {
    Kill();
    QVX::Basics::BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(
        &GetTransform(), origin, direction, speed, 1.0f, killer ? killer->applyHitSpeedBasedOnRadious : true);
  } else {
    if (defaultBehavior == cBehavior::random && actualBehavior == cBehavior::neutral)
      actualBehavior = BehaviorForRoll(engine::Random::RangeInt(0, totalBehaviorProbability));
    else if (defaultBehavior != cBehavior::neutral)
      actualBehavior = defaultBehavior;
    if (!targetToAttack) actualBehavior = cBehavior::neutral;
  }
  ReceiveHitExtended(killer, origin, direction, damage, speed);
}

}  // namespace QVX::Crowdsim

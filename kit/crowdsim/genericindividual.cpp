/*
 * Runs a pedestrian as a state machine: it moves between path points, heeds traffic lights, flees,
 * fights back, dies and is used again from a pool. Each Update first lets a brave or fearful
 * behaviour override the state, then turns the state into a destination and a speed. Trigger and
 * collision callbacks change the state, the target handles and the timers that the next Update
 * reads. Movement goes through the nav mesh agent when it can steer; otherwise the transform may
 * be moved directly. Awake has to run before InitialiseIndividual, which uses its probability
 * totals and cached components.
 */
#include "kit/crowdsim/genericindividual.h"

#include <algorithm>

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/generictrafficlight.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpathpoint.h"
#include "kit/crowdsim/nonstopzone.h"
#include "kit/crowdsim/scaryzone.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/generickiller.h"
#include "kit/foundations/genericrendererbase.h"
#include "kit/foundations/genericsafezone.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace QVX::Crowdsim {

using engine::Vector3;

// Returned by reference so that a caller can install its own function; while it is empty, Roll
// uses the engine's random numbers.
GenericIndividual::RollFunction& GenericIndividual::RollSource() {
  static RollFunction source;
  return source;
}

// Gives 0 to total - 1, whatever the source returns: with a total of 10, a returned 10 becomes 9
// and a -1 becomes 0. A total of zero or less gives 0.
int GenericIndividual::Roll(int total) {
  if (total <= 0) return 0;
  const int r = RollSource() ? RollSource()(total) : engine::Random::RangeInt(0, total);
  return std::clamp(r, 0, total - 1);
}

void GenericIndividual::Awake() {
  IndividualHandler::GenericIndividualList().emplace_back(this);
  // The totals are taken once, here; weights changed later shift the thresholds but not the range
  // that is rolled.
  totalStatesProbability = idleProbability + walkingrobability + runningProbability;
  totalBehaviorProbability = braveProbability + fearfulgrobability + neutralProbability;
  engine::GameObject& object = GetGameObject();
  agent.Reset(object.GetComponent<engine::NavMeshAgent>());
  auto* renderers = object.GetComponent<QVX::Generic::GenericRendererBase>();
  if (!renderers) renderers = object.AddComponent<QVX::Generic::GenericRendererBase>();
  genericRendererBase.Reset(renderers);
  // The state hooks can fire from this call, before AwakeExtended, so an override must not rely on
  // what AwakeExtended sets up.
  GoToRandomNormalState(false);
  QVX::Basics::BasicFunctions::SetIgnoreRaycastLayer(&object);
  AwakeExtended();
}

// Places the pedestrian at a path point and brings it back to life. A null point sends one that
// had a base point back to the pool and leaves one without a base point untouched.
void GenericIndividual::InitialiseIndividual(IndividualPathPoint* point, const Vector3& offset) {
  if (basePathPoint && !point) {
    GetGameObject().SetActive(false);
    return;
  }
  if (!point) return;
  // A point owns one pedestrian and a pedestrian one point: the old point lets go of
  // this one, and a pedestrian the new point still holds goes back to its pool.
  if (basePathPoint.Get() != point) FreeBasePoint();
  // This has to come before the link is overwritten, as the link is the only way here to find the
  // previous holder.
  if (GenericIndividual* holder = point->linkedGenericIndividual.Get(); holder && holder != this)
    holder->GetGameObject().SetActive(false);
  basePathPoint.Reset(point);
  point->linkedGenericIndividual.Reset(this);
  targetPathPoint.Reset(point->GetRandomPathPoint());

  engine::NavMeshAgent* nav = agent.Get();
  // The agent is off while the transform jumps, and comes back on at the new place.
  if (nav) nav->SetEnabled(false);
  Vector3 at = point->GetTransform().Position() + offset;
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (handler && handler->noNavMeshHandle) at.y += handler->fixedYForIndividuals;
  GetTransform().SetPosition(at);
  // With no next point to walk to there is no heading to take up, so a random one is given.
  if (!targetPathPoint)
    GetTransform().Rotate(engine::Vec3::Up(), engine::Random::Range(baseRotationRange.x, baseRotationRange.y));
  if (nav) nav->SetEnabled(true);
  if (handler && handler->FirstUpdate())
    if (QVX::Generic::GenericRendererBase* renderers = genericRendererBase.Get()) renderers->HideRenderers();

  Resurrect("InitialiseIndividual");
  HandleWorkingState();
}

// Clears the link only while it still names this pedestrian, since the point may already belong to
// another. basePathPoint itself is kept, so a later null point is still understood as a return to
// the pool.
void GenericIndividual::FreeBasePoint() {
  IndividualPathPoint* point = basePathPoint.Get();
  if (point && point->linkedGenericIndividual == this) point->linkedGenericIndividual.Reset();
}

// Pedestrians that never had a base point are not pooled and stay where they are.
void GenericIndividual::OnDisable() {
  if (!basePathPoint) return;
  // A switched-off pedestrian parks far away and lets its point take another one.
  GetTransform().SetPosition(BasicDefines::TOO_FAR_POSITION);
  FreeBasePoint();
}

void GenericIndividual::OnDestroy() {
  FreeBasePoint();
  auto& list = IndividualHandler::GenericIndividualList();
  // Handles whose object is already gone are swept out in the same pass.
  std::erase_if(list, [this](const engine::Handle<GenericIndividual>& h) { return !h || h.Get() == this; });
}

void GenericIndividual::Resurrect(const std::string& /*text*/) {
  actualLife = baseLife;
  // Forced, because an unforced change is refused outside the normal states, and it also replaces
  // the old timer.
  GoToRandomNormalState(true);
  actualBehavior = cBehavior::neutral;
  ResurrectExtended();
}

// The common gate of the three normal states. An unforced change is refused outside them and
// leaves the timer alone, so its time argument has no effect; a forced one goes through from any
// state and sets the timer. Either way the scary and safe zones are forgotten. False tells the
// caller not to fire its hook.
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

void GenericIndividual::GoToSafeZone(engine::GameObject* zone, float time) {
  if (GetDead()) return;  // a body is not sent running
  lastSafeZone.Reset(zone);
  scaredTime = time;
  state = cState::scared;
  GoToScaredExtended();
}

// Called again for as long as the pedestrian stays in the zone: the time is refilled on each call,
// so it really runs down only after leaving. The safe zone is asked for only when the scary zone
// is a new one, so the goal does not change midway.
void GenericIndividual::GoToScared(QVX::Generic::GenericScaryZone* scaryZone) {
  if (GetDead() || !scaryZone) return;
  if (lastScaryZone.Get() != &scaryZone->GetGameObject()) {
    lastScaryZone.Reset(&scaryZone->GetGameObject());
    engine::Transform* safe = scaryZone->GetSafeZone();
    lastSafeZone.Reset(safe ? &safe->GetGameObject() : nullptr);
  }
  state = cState::scared;
  scaredTime = scaryZone->scaredTime;
  GoToScaredExtended();
}

void GenericIndividual::GoToDead() {
  // Keeps the death hook from firing twice for one death.
  if (GetDead()) return;
  // A brave or fearful behaviour left in place would overwrite the dead state in the next
  // HandleBehaviors.
  actualBehavior = cBehavior::neutral;
  state = cState::dead;
  GoToDeadExtended();
}

// Lays the weights end to end. With idle 20, walking 50 and running 30, rolls 0 to 19 give idle,
// 20 to 69 walking and 70 to 99 running.
GenericIndividual::cState GenericIndividual::NormalStateForRoll(int r) const {
  if (r < idleProbability) return cState::idle;
  if (r < idleProbability + walkingrobability) return cState::walking;
  return cState::running;
}

// The same scheme, with fearful first, then brave, and neutral taking the rest.
GenericIndividual::cBehavior GenericIndividual::BehaviorForRoll(int r) const {
  if (r < fearfulgrobability) return cBehavior::fearful;
  if (r < fearfulgrobability + braveProbability) return cBehavior::brave;
  return cBehavior::neutral;
}

// Keeps the current normal state until its timer runs out, then rolls a new one and draws its
// duration; force skips the wait. Without a target point there is nowhere to go, so it is idle and
// no duration is drawn.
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
  const cState rolled = NormalStateForRoll(Roll(totalStatesProbability));
  if (rolled == cState::idle)
    GoToIdle(0.0f, force);
  else if (rolled == cState::walking)
    GoToWalk(0.0f, force);
  else
    GoToRun(0.0f, force);
  // Reads the state and not the roll, because an unforced change may have been refused; outside
  // the normal states the old timer is kept. This frame's time is taken off at once: a drawn 5 s
  // at a 0.02 s frame leaves 4.98.
  const engine::Vector2* range = state == cState::idle      ? &idleStateTimeRange
                                 : state == cState::walking ? &walkingStateTimeRange
                                 : state == cState::running ? &runningStateTimeRange
                                                            : nullptr;
  randomNormalStateCounter = (range ? engine::Random::Range(range->x, range->y) : randomNormalStateCounter) - dt;
}

// Behaviours come first so that the state they impose is acted on in the same frame.
void GenericIndividual::Update() {
  HandleBehaviors();
  HandleStates();
  UpdateExtended();
}

// Rewrites the state on every Update, so while a pedestrian is brave or fearful, a state set from
// elsewhere lasts only until the next one.
void GenericIndividual::HandleBehaviors() {
  if (actualBehavior == cBehavior::brave) {
    state = cState::attacking;
    DoOnBraveStateExtended();
  } else if (actualBehavior == cBehavior::fearful) {
    state = cState::runningFromAttacker;
    DoOnFearFulStateExtended();
  }
}

// A point FLEE_DISTANCE away from us, straight away from the threat. With us at (3, 0, 4) and the
// threat at the origin, the direction is (0.6, 0, 0.8). It is worked out anew each frame, so it
// keeps moving ahead of the runner.
Vector3 GenericIndividual::GetFleePoint(const Vector3& from) const {
  const Vector3 own = GetTransform().Position();
  // Normalising a zero vector gives zero, so a threat standing on us leaves us in place.
  return own + FLEE_DISTANCE * engine::Vec3::Normalize(own - from);
}

void GenericIndividual::HandleStates() {
  switch (state) {
    case cState::idle:
    case cState::walking:
    case cState::running:
      // Without a target point a normal state simply persists, with no roll and no destination.
      if (targetPathPoint) {
        GoToRandomNormalState(false);
        if (IndividualPathPoint* target = targetPathPoint.Get()) SetIndividualDestination(target->GetTransform().Position());
      }
      break;
    case cState::attacking:
      if (engine::GameObject* attacker = targetToAttack.Get())
        SetIndividualDestination(attacker->GetTransform().Position());
      else
        GoToRandomNormalState(true);
      break;
    case cState::runningFromAttacker:
      if (engine::GameObject* attacker = targetToAttack.Get())
        SetIndividualDestination(GetFleePoint(attacker->GetTransform().Position()));
      else
        GoToRandomNormalState(true);
      break;
    case cState::scared:
      HandleScared(engine::Time::DeltaTime());
      break;
    case cState::dead:
      break;
  }
  // Comes after the switch, so a state changed in it already sets this frame's speed.
  SetIndividualSpeed(GetAgentSpeedByState());
}

// Runs towards the safe zone or away from the scary one until the time is up or the zone is
// reached. When the time runs out, the forced change clears both zones, which leads into the
// closing block below.
void GenericIndividual::HandleScared(float dt) {
  if (scaredTime > 0.0f)
    scaredTime -= dt;
  else
    GoToRandomNormalState(true);
  Vector3 destination = BasicDefines::TOO_FAR_POSITION;
  if (engine::GameObject* scary = lastScaryZone.Get()) destination = GetFleePoint(scary->GetTransform().Position());
  // Assigned last, so a safe zone wins over plain fleeing.
  if (engine::GameObject* safe = lastSafeZone.Get()) destination = safe->GetTransform().Position();
  SetIndividualDestination(destination);

  QVX::Generic::GenericSafeZone* reached = lastSafeZoneAchieved.Get();
  // Only the zone being headed for counts; crossing another one does not end the run.
  const bool arrived = reached && lastSafeZone && lastSafeZone.Get() == &reached->GetGameObject();
  if ((!lastScaryZone && !lastSafeZone) || arrived) {
    // Linked zones form a route: reaching one sets the next as the goal. At the end of the route
    // the pedestrian idles for the time given by the zone.
    if (QVX::Generic::GenericSafeZone* next = reached ? reached->linkedSafeZone.Get() : nullptr)
      lastSafeZone.Reset(&next->GetGameObject());
    else
      GoToIdle(reached ? reached->idleTimeOnceAchieved : 0.0f, true);
    // Forgotten so that one arrival is not counted again on the next frame.
    lastSafeZoneAchieved.Reset();
  }
}

float GenericIndividual::GetAgentSpeedByState() {
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (!handler || GetSpecialNoMovementState()) return 0.0f;
  float speed = 0.0f;
  switch (state) {
    case cState::walking:
      speed = walkingSpeed;
      break;
    case cState::attacking:
      // The speed equals the distance left, up to the cap, so the attacker slows as it closes in:
      // at 0.5 away it moves at 0.5, unless the cap is lower.
      if (engine::GameObject* attacker = targetToAttack.Get())
        speed = std::min(engine::Vec3::Distance(attacker->GetTransform().Position(), GetTransform().Position()),
                         MAX_ATTACK_SPEED);
      else
        speed = attackingSpeed;
      break;
    case cState::running:
      speed = runningSpeed;
      break;
    case cState::scared:
      speed = scaredSpeed;
      break;
    case cState::runningFromAttacker:
      speed = runningFromAttackerSpeed;
      break;
    case cState::idle:
    case cState::dead:
      speed = 0.0f;
      break;
  }
  return speed * handler->individualsSpeedMultiplier;
}

bool GenericIndividual::AgentCanSteer() const {
  const engine::NavMeshAgent* nav = agent.Get();
  return nav && nav->IsActiveAndEnabled() && nav->IsOnNavMesh();
}

void GenericIndividual::SetIndividualSpeed(float speed) {
  // Recorded even when the agent cannot steer, since the direct movement in
  // SetIndividualDestination reads it.
  actualSpeed = speed;
  if (AgentCanSteer()) agent->SetSpeed(speed);
}

void GenericIndividual::SetIndividualDestination(const Vector3& destination) {
  if (AgentCanSteer()) {
    // The unset position is no place to plan a path to.
    if (destination != BasicDefines::TOO_FAR_POSITION) agent->SetDestination(destination);
    return;
  }
  // Direct movement for scenes without a nav mesh. It heads for the target path point, whatever
  // destination was passed in.
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  IndividualPathPoint* target = targetPathPoint.Get();
  if (!handler || !handler->noNavMeshHandle || !target) return;
  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = GetTransform();
  // Raised by the same offset as in InitialiseIndividual, so the body keeps its height above the
  // points.
  const Vector3 goal = target->GetTransform().Position() + Vector3(0.0f, handler->fixedYForIndividuals, 0.0f);
  const Vector3 current = t.Position();
  // A fraction of the remaining way: speed 2 at a 0.02 s frame gives 2 * 0.1 * 0.02 = 0.004, so
  // the approach eases off. HandleStates sets the speed after the destination, so this is the
  // previous frame's value.
  const Vector3 next = engine::Vec3::Slerp(current, goal, actualSpeed * 0.1f * dt);
  const Vector3 step = next - current;
  // At speed zero the step is zero and gives no direction to face.
  if (engine::Vec3::SqrMagnitude(step) > 0.0f)
    t.SetRotation(engine::Quat::Slerp(t.Rotation(), engine::Quat::LookRotation(step), dt));
  t.SetPosition(next);
}

// Reacts to what the pedestrian stands in, on each call while the overlap lasts; a killer's damage
// is therefore applied per call. The zone tests form one chain, so an object carrying several of
// these components acts only as the first that matches, safe zones before all others.
void GenericIndividual::OnTriggerStay(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  // Touching the target point is what moves the pedestrian on to the next one.
  if (IndividualPathPoint* target = targetPathPoint.Get(); target && &target->GetGameObject() == &object)
    targetPathPoint.Reset(target->GetRandomPathPoint());
  if (auto* killer = object.GetComponent<QVX::Generic::GenericKiller>())
    ReceiveHit(killer, object.GetTransform().Position(), object.GetTransform().Forward(), killer->damage, killer->speed);
  if (auto* safe = object.GetComponent<QVX::Generic::GenericSafeZone>()) {
    lastSafeZoneAchieved.Reset(safe);
  } else if (auto* light = object.GetComponent<GenericTrafficLight>()) {
    if (light->GetRed()) {
      // Unforced, so the state timer is not reset by standing at the light.
      if (GetOnNormalMovement()) GoToIdle(0.0f, false);
    } else if (state == cState::idle || state == cState::attacking || state == cState::runningFromAttacker) {
      GoToWalk(0.0f, false);
    }
  } else if (object.GetComponent<NonStopZone>()) {
    if (state == cState::idle || state == cState::attacking || state == cState::runningFromAttacker)
      GoToWalk(0.0f, false);
  } else if (auto* zone = object.GetComponent<ScaryZone>()) {
    GoToScared(zone);
  }
  OnTriggerStayExtended(other);
}

// The counterpart for solid killers: one hit per contact, not one per call of the overlap.
void GenericIndividual::OnCollisionEnter(const engine::Collision& col) {
  engine::Collider* collider = col.collider.Get();
  if (!collider) return;
  engine::GameObject& object = collider->GetGameObject();
  if (auto* killer = object.GetComponent<QVX::Generic::GenericKiller>())
    ReceiveHit(killer, object.GetTransform().Position(), object.GetTransform().Forward(), killer->damage, killer->speed);
}

// Takes a hit with or without a killer. The alarm is raised and the attacker noted before the life
// is checked, so hits on a dead body still do both, but a body is not killed again. The extended
// hook runs exactly once on either path.
void GenericIndividual::ReceiveHit(QVX::Generic::GenericKiller* killer, const Vector3& origin, const Vector3& direction,
                                   float damage, float speed) {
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
      actualBehavior = BehaviorForRoll(Roll(totalBehaviorProbability));
    else if (defaultBehavior != cBehavior::neutral)
      actualBehavior = defaultBehavior;
    // With no known attacker there is nobody to fight or flee from.
    if (!targetToAttack) actualBehavior = cBehavior::neutral;
  }
  ReceiveHitExtended(killer, origin, direction, damage, speed);
}

}  // namespace QVX::Crowdsim

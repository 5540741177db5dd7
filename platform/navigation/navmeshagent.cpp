/*
 * Keeps one game object in step with its slot in the Detour crowd. The crowd simulates a foot
 * position on the mesh. Before each step the agent checks whether game code moved the transform
 * and hands over its speed and size; after the step it reads position and velocity back, writes
 * the transform and tests for arrival. A crowdIndex_ of 0 or more means a slot is held, and the
 * path queries rely on that. The requested target is kept apart from the crowd, so that it can be
 * asked for again after the slot changes.
 */
#include "platform/navigation/navmeshagent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmesh.h"

namespace engine {

namespace {
// Closer than this to the path end counts as there, whatever the stopping distance.
constexpr float kArrivalTolerance = 0.05f;
constexpr float kMinSize = 0.01f;
// Braking never asks for less than this, so the end is reached in finite time.
constexpr float kMinBrakeSpeed = 0.1f;
// A transform moved further than this by game code is taken as a teleport.
constexpr float kMoveTolerance = 1e-3f;
// Below this horizontal speed the velocity gives no usable heading, so the rotation is left alone.
constexpr float kMinTurnSpeed = 1e-3f;
// The last stretch is walked without avoidance: the crowd steers away from mesh edges
// as if they were walls ahead, and an end on an edge would take seconds to creep to.
constexpr float kFinalApproachSeconds = 0.75f;
// Limits how far the speed asked of the crowd is inflated: at most 100 times the wanted speed.
constexpr float kMinSlowdown = 0.01f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// True while the crowd still works on a requested path, from the request through the queue to the
// result.
bool Planning(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

// A NaN fails the comparison and becomes kMinSize too. The crowd gets the new value with the next
// BeforeCrowdStep.
void NavMeshAgent::SetRadius(float v) { radius_ = v > kMinSize ? v : kMinSize; }
void NavMeshAgent::SetHeight(float v) { height_ = v > kMinSize ? v : kMinSize; }

// Turning on what is already on must not touch written_, or a move made by game code since the
// last write would go unnoticed.
void NavMeshAgent::SetUpdatePosition(bool on) {
  // Take the transform as it is now, so the next write moves it to the agent.
  if (on && !updatePosition_) written_ = GetTransform().Position();
  updatePosition_ = on;
}

// ---------------------------------------------------------------- lifecycle

void NavMeshAgent::OnEnable() {
  // world_ has to be set first, because JoinCrowd does nothing while it is null.
  world_ = &Engine::Current().Service<NavigationWorld>();
  world_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  // Removal comes before world_ is cleared: LeaveCrowd needs it to give the slot back. The target
  // is dropped as well, so enabling again starts without one.
  if (world_) world_->RemoveAgent(*this);
  world_ = nullptr;
  hasTarget_ = false;
  arrived_ = false;
  velocity_ = Vec3::Zero();
}

void NavMeshAgent::OnDestroy() {
  if (world_) world_->RemoveAgent(*this);
  world_ = nullptr;
}

// Does nothing if a slot is already held. A target that outlived the previous slot is requested
// again from requested_, and forgotten if it no longer has mesh nearby.
void NavMeshAgent::JoinCrowd() {
  if (crowdIndex_ >= 0 || !world_ || !world_->Crowd()) return;
  const Vector3 foot = GetTransform().Position() - Vector3(0.0f, baseOffset_, 0.0f);
  PolyRef ref = 0;
  Vector3 point;
  if (!world_->FindNearest(foot, world_->AgentExtents(), NavMesh::AllAreas, ref, point)) {
    Debug::LogWarning("Failed to create agent because it is not close enough to the NavMesh");
    return;
  }
  if (!Place(point)) return;
  if (hasTarget_ && !arrived_ && !RequestTarget()) hasTarget_ = false;
}

// Leaves hasTarget_ and requested_ alone so that a later JoinCrowd or Relocate can resume the
// walk.
void NavMeshAgent::LeaveCrowd() {
  if (crowdIndex_ >= 0 && world_ && world_->Crowd()) world_->Crowd()->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
  velocity_ = Vec3::Zero();
}

// Needs a live crowd and no slot held, since crowdIndex_ is overwritten. The foot is read back
// from the crowd, which settles the agent on the mesh itself.
bool NavMeshAgent::Place(const Vector3& foot) {
  dtCrowd* crowd = world_->Crowd();
  dtCrowdAgentParams params;
  FillParams(params, speed_, true);
  const int index = crowd->addAgent(&foot.x, &params);
  if (index < 0) {
    Debug::LogWarning("NavMeshAgent: the crowd is full (" + std::to_string(NavigationWorld::kCrowdCapacity) +
                      " places); '" + Name() + "' stays off the mesh");
    return false;
  }
  crowdIndex_ = index;
  foot_ = V(crowd->getAgent(index)->npos);
  velocity_ = Vec3::Zero();
  WritePose(foot_);
  return true;
}

// Clears the whole struct first, so fields not set here are zero. The ranges grow with the radius:
// 0.5 gives a path optimisation range of 15 and a query range of 6 plus the obstacle reach.
void NavMeshAgent::FillParams(dtCrowdAgentParams& p, float maxSpeed, bool avoid) const {
  std::memset(&p, 0, sizeof(p));
  p.radius = radius_;
  p.height = height_;
  p.maxAcceleration = acceleration_;
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = radius_ * 12.0f + (world_ ? world_->ObstacleReach() : 0.0f);
  p.pathOptimizationRange = radius_ * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Velocity sampling divides by the top speed: a standing agent does not avoid.
  if (avoid && maxSpeed > 0.0f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
}

// ---------------------------------------------------------------- paths

bool NavMeshAgent::RequestTarget() {
  // destination_ and arrived_ change only once the crowd has accepted the request, so a failure
  // leaves them as they were. What happens to hasTarget_ is up to the caller.
  PolyRef ref = 0;
  Vector3 point;
  if (!world_->FindNearest(requested_, world_->AgentExtents(), NavMesh::AllAreas, ref, point)) return false;
  if (!world_->Crowd()->requestMoveTarget(crowdIndex_, ref, &point.x)) return false;
  destination_ = point;
  arrived_ = false;
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsOnNavMesh()) {
    Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  // RequestTarget reads requested_, so the new target goes in first. It is taken back on failure,
  // or a later rejoin would ask for the refused target.
  const Vector3 previous = requested_;
  requested_ = target;
  if (!RequestTarget()) {
    requested_ = previous;
    return false;
  }
  hasTarget_ = true;
  return true;
}

Vector3 NavMeshAgent::Destination() const { return hasTarget_ ? destination_ : foot_; }

bool NavMeshAgent::PathPending() const {
  if (crowdIndex_ < 0 || !hasTarget_ || arrived_) return false;
  return Planning(world_->Crowd()->getAgent(crowdIndex_)->targetState);
}

bool NavMeshAgent::HasPath() const {
  if (crowdIndex_ < 0 || !hasTarget_) return false;
  if (arrived_) return true;
  const dtCrowdAgent* ag = world_->Crowd()->getAgent(crowdIndex_);
  // When the crowd replans by itself it sets targetReplan and keeps following the old corridor, so
  // there is still a path. A fresh request clears that flag.
  return ag->targetState == DT_CROWDAGENT_TARGET_VALID || (Planning(ag->targetState) && ag->targetReplan);
}

float NavMeshAgent::RemainingDistance() const {
  if (crowdIndex_ < 0 || !hasTarget_) return 0.0f;
  // After arrival the crowd's target has been reset, so the distance is taken to the stored end.
  if (arrived_) return Vec3::Distance(foot_, pathEnd_);
  if (!HasPath()) return Mathf::Infinity;
  return DistanceToEnd(true);
}

// Adds up the corners the crowd keeps, then a straight line to the corridor's end. Corners 3 and 4
// apart with the end 5 further on give 12, and the real path can only be longer.
float NavMeshAgent::DistanceToEnd(bool exact) const {
  const dtCrowdAgent* ag = world_->Crowd()->getAgent(crowdIndex_);
  const Vector3 end = V(ag->corridor.getTarget());
  if (ag->ncorners == 0) return Vec3::Distance(foot_, end);
  float d = Vec3::Distance(foot_, V(&ag->cornerVerts[0]));
  for (int i = 1; i < ag->ncorners; ++i)
    d += Vec3::Distance(V(&ag->cornerVerts[(i - 1) * 3]), V(&ag->cornerVerts[i * 3]));
  if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) return d;
  const float bound = d + Vec3::Distance(V(&ag->cornerVerts[(ag->ncorners - 1) * 3]), end);
  if (!exact) return bound;
  // The end is beyond the corners the crowd keeps: walk the whole corridor.
  const int polys = ag->corridor.getPathCount();
  // Room for both ends and one corner per polygon, three floats each.
  std::vector<float> points(static_cast<size_t>(polys + 2) * 3);
  int count = 0;
  if (dtStatusFailed(world_->Query()->findStraightPath(ag->corridor.getPos(), ag->corridor.getTarget(),
                                                       ag->corridor.getPath(), polys, points.data(), nullptr,
                                                       nullptr, &count, polys + 2)) ||
      count == 0)
    return bound;
  float total = Vec3::Distance(foot_, V(&points[0]));
  for (int i = 1; i < count; ++i) total += Vec3::Distance(V(&points[(i - 1) * 3]), V(&points[i * 3]));
  return total;
}

// The crowd scales its speed by distance / (2 radius) near the end of a path. Braking
// is ours (or switched off), so the speed asked of the crowd is divided by the same.
float NavMeshAgent::CrowdSlowdown() const {
  // With radius 0.5 the range is 1, so 0.25 from the end this returns 0.25 and the caller asks for
  // four times the speed.
  const dtCrowdAgent* ag = world_->Crowd()->getAgent(crowdIndex_);
  if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return 1.0f;
  const float range = ag->params.radius * 2.0f;
  const float d = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
  return d >= range ? 1.0f : d / range;
}

bool NavMeshAgent::EndInSight() const {
  const dtCrowdAgent* ag = world_->Crowd()->getAgent(crowdIndex_);
  return ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

void NavMeshAgent::ResetPath() {
  hasTarget_ = false;
  arrived_ = false;
  if (crowdIndex_ >= 0) world_->Crowd()->resetMoveTarget(crowdIndex_);
}

// ---------------------------------------------------------------- position

bool NavMeshAgent::IsOnNavMesh() const {
  // A slot alone is not enough: the crowd marks an agent invalid when it finds no mesh under it.
  if (crowdIndex_ < 0 || !world_ || !world_->Crowd()) return false;
  return world_->Crowd()->getAgent(crowdIndex_)->state != DT_CROWDAGENT_STATE_INVALID;
}

Vector3 NavMeshAgent::NextPosition() const { return foot_ + Vector3(0.0f, baseOffset_, 0.0f); }

// Looks for the new point before giving up the slot, so a miss leaves agent and target untouched.
bool NavMeshAgent::Warp(const Vector3& position) {
  if (!world_ || !world_->Crowd()) return false;
  PolyRef ref = 0;
  Vector3 point;
  if (!world_->FindNearest(position, world_->AgentExtents(), NavMesh::AllAreas, ref, point)) return false;
  LeaveCrowd();
  hasTarget_ = false;
  arrived_ = false;
  return Place(point);
}

// Follows a teleport but, unlike Warp, keeps the target. If no mesh is near, the agent stays put
// and the next WritePose brings the transform back.
void NavMeshAgent::Relocate(const Vector3& foot) {
  PolyRef ref = 0;
  Vector3 point;
  if (!world_->FindNearest(foot, world_->AgentExtents(), NavMesh::AllAreas, ref, point)) return;
  LeaveCrowd();
  if (!Place(point)) return;
  if (hasTarget_ && !arrived_ && !RequestTarget()) hasTarget_ = false;
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (crowdIndex_ < 0) return;
  dtVcopy(world_->Crowd()->getEditableAgent(crowdIndex_)->vel, &v.x);
}

void NavMeshAgent::WritePose(const Vector3& foot) {
  if (!updatePosition_) return;
  Transform& t = GetTransform();
  t.SetPosition(foot + Vector3(0.0f, baseOffset_, 0.0f));
  // Read back rather than computed, so that rounding inside the transform is not mistaken for a
  // move.
  written_ = t.Position();
}

// ---------------------------------------------------------------- crowd step

void NavMeshAgent::BeforeCrowdStep() {
  if (crowdIndex_ < 0) return;
  if (updatePosition_) {
    const Vector3 now = GetTransform().Position();
    if (Vec3::Distance(now, written_) > kMoveTolerance) Relocate(now - Vector3(0.0f, baseOffset_, 0.0f));
    // Relocate may have lost the slot if the crowd refused the agent.
    if (crowdIndex_ < 0) return;
  }
  dtCrowd* crowd = world_->Crowd();
  float desired = stopped_ ? 0.0f : speed_;
  bool avoid = true;
  float slowdown = 1.0f;
  if (hasTarget_ && !arrived_ && desired > 0.0f &&
      crowd->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID) {
    // The cheap distance is enough: it can only fall short, so braking may begin early but not
    // late.
    const float toEnd = DistanceToEnd(false);
    if (EndInSight() && toEnd <= std::max(speed_ * kFinalApproachSeconds, radius_ * 2.0f + stoppingDistance_))
      avoid = false;
    if (autoBraking_) {
      // The speed from which the acceleration stops the agent exactly at its stopping distance.
      const float brake = std::sqrt(2.0f * acceleration_ * std::max(toEnd - stoppingDistance_, 0.0f));
      // With acceleration 8, 1 unit left allows speed 4 and 0.25 left allows 2. The inner min
      // keeps the floor from speeding up an agent that is slower by choice.
      desired = std::min(desired, std::max(brake, std::min(kMinBrakeSpeed, desired)));
    }
    slowdown = CrowdSlowdown();
    if (slowdown < 1.0f) avoid = false;  // the top speed below is inflated: no sampling with it
  }
  dtCrowdAgentParams params;
  FillParams(params, desired / std::max(slowdown, kMinSlowdown), avoid);
  crowd->updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::AfterCrowdStep(float dt) {
  if (crowdIndex_ < 0) return;
  dtCrowd* crowd = world_->Crowd();
  const dtCrowdAgent* ag = crowd->getAgent(crowdIndex_);
  foot_ = V(ag->npos);
  velocity_ = V(ag->vel);
  WritePose(foot_);
  if (updateRotation_) {
    const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
    if (Vec3::Magnitude(flat) > kMinTurnSpeed) {
      Transform& t = GetTransform();
      t.SetRotation(Quat::RotateTowards(t.Rotation(), Quat::LookRotation(flat), angularSpeed_ * dt));
    }
  }
  // Until the new path is valid the corridor may still lead to an earlier target, which must not
  // count as arrival.
  if (!hasTarget_ || arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  const float threshold = std::max(stoppingDistance_, kArrivalTolerance);
  // The lower bound is tested first, so the full corridor is walked only when the end may be
  // close.
  if (DistanceToEnd(false) > threshold || DistanceToEnd(true) > threshold) return;
  arrived_ = true;
  pathEnd_ = V(ag->corridor.getTarget());
  crowd->resetMoveTarget(crowdIndex_);
  // Clears the actual, adjusted and desired velocities together, so nothing carries the agent past
  // the end. Without braking the crowd runs the speed down.
  if (autoBraking_) {
    dtCrowdAgent* edit = crowd->getEditableAgent(crowdIndex_);
    dtVset(edit->vel, 0.0f, 0.0f, 0.0f);
    dtVset(edit->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(edit->dvel, 0.0f, 0.0f, 0.0f);
    velocity_ = Vec3::Zero();
  }
}

}  // namespace engine

/*
 * Wraps a navigation agent so that callers can start, stop and query trips without checking the
 * agent themselves. Awake caches the agent and its stopping distance, so it has to run before the
 * other calls. MoveTo records the trip that HasArrived and RemainingDistance later judge. Reaching
 * the place does not clear `hasTrip_`; Stop or a refused destination does.
 */
#include "platform/soldiers/navigationinterface.h"

using namespace engine;

namespace soldiers {

void NavigationInterface::Awake() {
  agent_ = GetComponent<NavMeshAgent>();
  if (const NavMeshAgent* agent = agent_.Get()) stopping_ = agent->StoppingDistance();
  tripStop_ = stopping_;
}

float NavigationInterface::GetSpeed() const {
  const NavMeshAgent* agent = agent_.Get();
  return agent ? agent->Speed() : 0.0f;
}

void NavigationInterface::SetSpeed(float speed) {
  if (NavMeshAgent* agent = agent_.Get()) agent->SetSpeed(speed);
}

float NavigationInterface::StoppingDistance() const { return stopping_; }

void NavigationInterface::SetStoppingDistance(float distance) {
  // Exact comparison works because a default trip copies `stopping_` unchanged. With a default of
  // 2, a trip asked to stop within 5 keeps its 5, and the new default waits for a later trip.
  const bool gameTrip = tripStop_ == stopping_;
  stopping_ = distance > 0.0f ? distance : 0.0f;
  if (!gameTrip) return;
  tripStop_ = stopping_;
  if (NavMeshAgent* agent = agent_.Get()) agent->SetStoppingDistance(stopping_);
}

bool NavigationInterface::MoveTo(const Vector3& place) { return MoveTo(place, stopping_); }

bool NavigationInterface::MoveTo(const Vector3& place, float stopWithin) {
  NavMeshAgent* agent = agent_.Get();
  if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return false;
  tripStop_ = stopWithin > 0.0f ? stopWithin : 0.0f;
  agent->SetStoppingDistance(tripStop_);
  agent->SetIsStopped(false);
  if (!agent->SetDestination(place)) {
    hasTrip_ = false;
    return false;
  }
  place_ = place;
  hasTrip_ = true;
  return true;
}

void NavigationInterface::Stop() {
  hasTrip_ = false;
  NavMeshAgent* agent = agent_.Get();
  if (!agent || !agent->IsActiveAndEnabled()) return;
  agent->ResetPath();
}

bool NavigationInterface::HasArrived() const {
  const NavMeshAgent* agent = agent_.Get();
  if (!hasTrip_ || !agent || !agent->IsActiveAndEnabled()) return true;
  // The remaining distance means nothing until the path has been worked out.
  if (agent->PathPending()) return false;
  // The margin of 0.1 lets an agent that halts just short count as arrived: a trip stopping at 2
  // is over at 2.1.
  return agent->RemainingDistance() <= tripStop_ + 0.1f;
}

float NavigationInterface::RemainingDistance() const {
  const NavMeshAgent* agent = agent_.Get();
  if (!hasTrip_ || !agent || !agent->IsActiveAndEnabled()) return 0.0f;
  return agent->RemainingDistance();
}

Vector3 NavigationInterface::Velocity() const {
  const NavMeshAgent* agent = agent_.Get();
  return agent && agent->IsActiveAndEnabled() ? agent->Velocity() : Vec3::Zero();
}

void NavigationInterface::SetFaceTarget(bool facing) {
  // The agent must stop turning the body here, or it would work against the aim's own rotation.
  if (NavMeshAgent* agent = agent_.Get()) agent->SetUpdateRotation(!facing);
}

bool NavigationInterface::IsOnNavMesh() const {
  const NavMeshAgent* agent = agent_.Get();
  return agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
}

}  // namespace soldiers

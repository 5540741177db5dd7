// The hero as an AI soldier: a navigation agent instead of input. Each frame it picks the
// nearest living character of the other side, then attacks it (runs, walks or stands
// by distance, turns toward it and fires when it lies straight ahead and near), flees
// from it once its own life is low, or rests when there is nobody left.
#include <cmath>

#include "kit/combat/maincharacter.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/navigation/navmeshobstacle.h"

namespace QVX::Armory {

using engine::Vector3;

namespace {
// A partner looks this far for enemies; an enemy sees nothing farther than its own limit.
constexpr float PARTNER_SEARCH = 999999.0f;
constexpr float ENEMY_SEARCH = 9999.0f;
constexpr float STAND_MARGIN = 0.5f;  // closer than the stopping distance plus this: stand
constexpr float AGENT_SPEED_MARGIN = 0.5f;

float HorizontalSpeed(const engine::NavMeshAgent& agent) {
  const Vector3 v = agent.Velocity();
  return std::hypot(v.x, v.z);
}
}  // namespace

bool MainCharacter::GetAIAgentWalking() const {
  const engine::NavMeshAgent* agent = AIAgent.Get();
  return AIEnabled() && agent && HorizontalSpeed(*agent) >= AIWalkingSpeed - AGENT_SPEED_MARGIN;
}

bool MainCharacter::GetAIAgentRunning() const {
  const engine::NavMeshAgent* agent = AIAgent.Get();
  return AIEnabled() && agent && HorizontalSpeed(*agent) >= AIRunningSpeed - AGENT_SPEED_MARGIN;
}

void MainCharacter::SetUpAISoldier() {
  if (!AIEnabled()) return;
  if (engine::GameObject* camera = FirstPersonCamera.Get()) camera->SetActive(false);
  if (auto* obstacle = GetGameObject().GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
  engine::NavMeshAgent* agent = GetGameObject().GetComponent<engine::NavMeshAgent>();
  if (!agent) agent = GetGameObject().AddComponent<engine::NavMeshAgent>();
  agent->SetStoppingDistance(AI_AGENT_STOPPING_DISTANCE);
  agent->SetBaseOffset(AIBaseOffset);
  AIAgent.Reset(agent);
}

MainCharacter* MainCharacter::ChooseAITarget() const {
  const bool partner = AIType == cAIType::partner;
  const Vector3 own = GetTransform().Position();
  float nearest = partner ? PARTNER_SEARCH : ENEMY_SEARCH;
  MainCharacter* chosen = nullptr;
  for (const engine::Handle<MainCharacter>& handle : MainCharacterList()) {
    MainCharacter* c = handle.Get();
    if (!c || c == this || !c->GetGameObject().ActiveInHierarchy() || c->GetDeadState()) continue;
    const bool isEnemy = c->AIType == cAIType::enemy;
    if (partner != isEnemy) continue;  // a partner hunts enemies, an enemy everyone else
    const float d = engine::Vec3::Distance(own, c->GetTransform().Position());
    if (d < nearest) {
      nearest = d;
      chosen = c;
    }
  }
  return chosen;
}

void MainCharacter::StopAIAgent() {
  engine::NavMeshAgent* agent = AIAgent.Get();
  if (!agent) return;
  agent->SetSpeed(0.0f);
  agent->SetVelocity(Vector3(0.0f));
  agent->ResetPath();
  aiHasRequestedDestination_ = false;
}

void MainCharacter::MoveAIAgentTo(const Vector3& destination) {
  engine::NavMeshAgent* agent = AIAgent.Get();
  agent->SetIsStopped(false);
  // Off the mesh (or before it is built) there is nowhere to plan to; the crowd keeps a
  // path meanwhile, so it is asked again only when the destination moves.
  if (!agent->IsOnNavMesh()) return;
  if (aiHasRequestedDestination_ && aiRequestedDestination_ == destination && agent->HasPath()) return;
  agent->SetDestination(destination);
  aiRequestedDestination_ = destination;
  aiHasRequestedDestination_ = true;
}

void MainCharacter::UpdateAISoldier() {
  if (!AIEnabled()) return;
  engine::NavMeshAgent* agent = AIAgent.Get();
  if (deadState) {
    // A dead soldier neither chases nor turns: it rests where it fell.
    if (AIMode != cAIMode::quiet && agent) StopAIAgent();
    AIMode = cAIMode::quiet;
    actualAITarget.Reset();
    return;
  }
  if (!agent || !agent->Enabled() || !agent->GetGameObject().ActiveInHierarchy()) return;
  actualAITarget.Reset(ChooseAITarget());
  MainCharacter* target = actualAITarget.Get();
  if (!target) {
    if (AIMode != cAIMode::quiet) {
      AIMode = cAIMode::quiet;
      StopAIAgent();
    }
    return;
  }
  const Vector3 own = GetTransform().Position();
  const Vector3 at = target->GetTransform().Position();
  const Vector3 point(at.x, own.y, at.z);
  const float distance = engine::Vec3::Distance(own, point);
  if (distance < AIDistanceToDetectUs) AIMode = cAIMode::attacking;
  if (life <= AILifeToBecomeScared) AIMode = cAIMode::scared;
  if (AIMode == cAIMode::attacking) AttackAITarget(point, distance);
  if (AIMode == cAIMode::scared) FleeAITarget(point, distance);
}

void MainCharacter::AttackAITarget(const Vector3& point, float distance) {
  engine::NavMeshAgent* agent = AIAgent.Get();
  engine::Transform& self = GetTransform();
  const Vector3 own = self.Position();
  // On the target's own spot there is no direction to fire or turn toward.
  if (distance > 0.0f && distance < AIDistanceToShootUs) {
    const float angle = engine::Vec3::Angle(self.Forward(), own - point);
    if (angle > targetAngles.x && angle < targetAngles.y) ForceShoot();
  }
  if (distance >= AIDistanceToRun) {
    agent->SetSpeed(AIRunningSpeed);
  } else if (distance - STAND_MARGIN >= AIStoppingDistance) {
    agent->SetSpeed(AIWalkingSpeed);
  } else {
    StopAIAgent();
  }
  agent->SetUpdateRotation(false);
  MoveAIAgentTo(point);
  if (distance > 0.0f) {
    const engine::Quaternion look = engine::Quat::LookRotation(point - own);
    self.SetRotation(engine::Quat::Slerp(self.Rotation(), look, AIRotationSpeed * engine::Time::DeltaTime()));
  }
}

void MainCharacter::FleeAITarget(const Vector3& point, float distance) {
  engine::NavMeshAgent* agent = AIAgent.Get();
  const Vector3 own = GetTransform().Position();
  // On its target's very spot the soldier flees backward.
  Vector3 away = distance > 0.0f ? (own - point) / distance : -GetTransform().Forward();
  away.y = 0.0f;
  if (engine::Vec3::SqrMagnitude(away) == 0.0f) away = engine::Vec3::Back();
  agent->SetSpeed(AIRunningSpeed);
  agent->SetUpdateRotation(true);
  MoveAIAgentTo(point + AI_FLEE_DISTANCE * engine::Vec3::Normalize(away));
}

}  // namespace QVX::Armory

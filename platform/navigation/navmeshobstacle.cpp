/*
 * Turns a component's shape and transform into either a hole carved in the navigation mesh or a
 * motionless crowd agent. Enabling registers it with the NavigationWorld, whose calls to Submit,
 * Sync and Withdraw put it in place, renew it and take it out. Submit records the pose it used,
 * and Sync compares the current pose with that record. The setters only raise changed_, so an edit
 * takes effect at the next Sync.
 */
#include "platform/navigation/navmeshobstacle.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmesh.h"

namespace engine {

namespace {
// Lower bound for sizes, so that an extent does not become zero or negative.
constexpr float kMinSize = 0.01f;
// A non-carving obstacle follows its transform every step.
constexpr float kProxyMoveThreshold = 1e-3f;
constexpr float kCarveTurnThreshold = 1.0f * Mathf::Deg2Rad;

// Written so that NaN fails the comparison and becomes kMinSize as well: -5 gives 0.01, and so
// does NaN.
float Positive(float v) { return v > kMinSize ? v : kMinSize; }
Vector3 Positive(const Vector3& v) { return {Positive(v.x), Positive(v.y), Positive(v.z)}; }
}  // namespace

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
  // An earlier change still waiting for Sync must survive, so the flag is only ever added to here.
  changed_ = changed_ || shape != shape_;
  shape_ = shape;
}
void NavMeshObstacle::SetCenter(const Vector3& center) {
  center_ = center;
  changed_ = true;
}
void NavMeshObstacle::SetSize(const Vector3& size) {
  size_ = Positive(size);
  changed_ = true;
}
void NavMeshObstacle::SetRadius(float radius) {
  radius_ = Positive(radius);
  changed_ = true;
}
void NavMeshObstacle::SetHeight(float height) {
  height_ = Positive(height);
  changed_ = true;
}
void NavMeshObstacle::SetCarve(bool carve) {
  changed_ = changed_ || carve != carve_;
  carve_ = carve;
}

void NavMeshObstacle::OnEnable() {
  world_ = &Engine::Current().Service<NavigationWorld>();
  world_->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  // world_ doubles as the registered mark: clearing it makes a second call, such as the one from
  // OnDestroy, do nothing.
  if (world_) world_->RemoveObstacle(*this);
  world_ = nullptr;
}

void NavMeshObstacle::OnDestroy() { OnDisable(); }

NavMeshObstacle::Pose NavMeshObstacle::WorldPose() const {
  const Transform& t = GetTransform();
  // A mirrored transform has negative scale, which would turn the extents negative.
  const Vector3 scale = glm::abs(t.LossyScale());
  Pose p;
  p.center = t.TransformPoint(center_);
  if (shape_ == NavMeshObstacleShape::Box) {
    p.halfExtents = size_ * scale * 0.5f;
  } else {
    // The footprint stays a circle under uneven scale by taking the larger horizontal factor:
    // radius 0.5 with scale (2, 1, 3) gives 1.5.
    const float r = radius_ * std::max(scale.x, scale.z);
    p.halfExtents = Vector3(r, height_ * scale.y * 0.5f, r);
  }
  const Vector3 forward = t.Rotation() * Vec3::Forward();
  // Only the heading is kept; pitch and roll are dropped. When forward points straight up or down
  // there is no heading, and yaw is 0.
  p.yaw = (std::fabs(forward.x) + std::fabs(forward.z) > 1e-6f) ? std::atan2(forward.x, forward.z) : 0.0f;
  return p;
}

// Reads the submitted pose, so it is meaningful only after Submit has recorded one. A box with
// half extents 3 and 4 gives 5.
float NavMeshObstacle::FootprintRadius() const {
  const Vector3& h = submittedPose_.halfExtents;
  return shape_ == NavMeshObstacleShape::Box ? std::sqrt(h.x * h.x + h.z * h.z) : h.x;
}

// Compares with the submitted pose, not with the last step, so slow drift adds up: three steps of
// 0.04 make 0.12 and pass the carving threshold of 0.1.
bool NavMeshObstacle::Moved(const Pose& now) const {
  const Pose& was = submittedPose_;
  const float threshold = carve_ ? kCarveMoveThreshold : kProxyMoveThreshold;
  if (Vec3::Distance(now.center, was.center) > threshold) return true;
  if (glm::length(now.halfExtents - was.halfExtents) > threshold) return true;
  // Takes the short way round: from 3.1 to -3.1 the raw difference is -6.2, but the turn is about
  // 0.083 radians. Only boxes are tested, since a round footprint looks the same at any yaw.
  const float turn = std::fabs(std::remainder(now.yaw - was.yaw, 2.0f * Mathf::PI));
  return shape_ == NavMeshObstacleShape::Box && turn > kCarveTurnThreshold;
}

void NavMeshObstacle::Submit() {
  if (!world_ || !world_->Data() || submitted_) return;
  // Set before the outcome is known. An obstacle that finds no carving place or no mesh nearby is
  // therefore not tried again by Sync until it moves or changes.
  submitted_ = true;
  changed_ = false;
  submittedPose_ = WorldPose();
  const Pose& p = submittedPose_;
  if (carve_) {
    // Widened by the agent radius, as the walls were when the mesh was built, and
    // reaching an agent height down: ground that close under it has no headroom.
    const float r = world_->Settings().agentRadius;
    const float h = world_->Settings().agentHeight;
    NavMeshData& data = *world_->Data();
    // Both shapes keep their top and grow downwards by h. A box centred at y 1 with half height 1
    // and an agent height of 2 becomes centre 0, half height 2, so it spans -2 to 2.
    if (shape_ == NavMeshObstacleShape::Box)
      carveRef_ = data.AddBox(p.center - Vector3(0.0f, h * 0.5f, 0.0f), p.halfExtents + Vector3(r, h * 0.5f, r), p.yaw);
    else
      carveRef_ = data.AddCylinder(p.center - Vector3(0.0f, p.halfExtents.y + h, 0.0f), p.halfExtents.x + r,
                                   p.halfExtents.y * 2.0f + h);
    if (carveRef_ == 0)
      Debug::LogWarning("NavMeshObstacle: '" + Name() + "' is not carved; all " +
                        std::to_string(world_->Settings().maxObstacles) + " carving places are taken");
    return;
  }
  // A standing crowd member that the others steer around.
  const float footprint = FootprintRadius();
  const Vector3 agentBox = world_->AgentExtents();
  // The search starts at the obstacle's centre, so the box reaches down past its underside by the
  // agent's own search height, and sideways at least as far as an agent's.
  const Vector3 box(std::max(footprint, agentBox.x), p.halfExtents.y + agentBox.y, std::max(footprint, agentBox.z));
  PolyRef ref = 0;
  // Without mesh in reach proxyIndex_ stays -1 and nobody steers around the obstacle.
  if (!world_->FindNearest(p.center, box, NavMesh::AllAreas, ref, proxyFoot_)) return;
  dtCrowdAgentParams params;
  // Zeroed speed, acceleration and update flags leave the agent with no steering of its own.
  std::memset(&params, 0, sizeof(params));
  params.radius = footprint;
  params.height = p.halfExtents.y * 2.0f;
  params.collisionQueryRange = footprint;
  params.pathOptimizationRange = footprint;
  proxyIndex_ = world_->Crowd()->addAgent(&proxyFoot_.x, &params);
}

// Works in any state: what was not placed is skipped, and resetting the handles keeps a second
// call from removing anything twice.
void NavMeshObstacle::Withdraw() {
  if (world_ && carveRef_ != 0 && world_->Data()) world_->Data()->Remove(carveRef_);
  if (world_ && proxyIndex_ >= 0 && world_->Crowd()) world_->Crowd()->removeAgent(proxyIndex_);
  carveRef_ = 0;
  proxyIndex_ = -1;
  submitted_ = false;
}

void NavMeshObstacle::Sync() {
  if (!submitted_) return;
  if (changed_ || Moved(WorldPose())) {
    // Withdraw has to come first: it clears submitted_, without which Submit would return at once.
    Withdraw();
    Submit();
  }
}

// The crowd pushes overlapping agents apart, and that moves this one too. Position and corridor go
// back to the point found by Submit, and the velocities are zeroed so that others see a standing
// agent.
void NavMeshObstacle::HoldProxy() {
  if (proxyIndex_ < 0) return;
  dtCrowdAgent* ag = world_->Crowd()->getEditableAgent(proxyIndex_);
  dtVcopy(ag->npos, &proxyFoot_.x);
  ag->corridor.reset(ag->corridor.getFirstPoly(), &proxyFoot_.x);
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine

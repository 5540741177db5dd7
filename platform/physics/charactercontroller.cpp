#include "platform/physics/charactercontroller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/worldquery.h"

namespace engine {
namespace {
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;
constexpr float kTiny = 1e-6f;
// The ground under a contact is read by a short ray from just above it, a little
// towards the solid side, so the edge of a step reads as the flat step.
constexpr float kProbeHeight = 0.05f;
constexpr float kProbeInset = 0.01f;
const Vector3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

struct CharacterController::Attempt {
  Vector3 position{0.0f};
  CollisionFlags flags = CollisionFlags::None;
  bool stepped = false;    // lifted by the step offset on the way
  bool badGround = false;  // came down on ground too steep, or too high to step onto
  std::vector<ControllerColliderHit> hits;
};

// One move in three passes: up (the step offset and any upward motion), along the
// ground (sliding along walls), then down again (the step offset back, and any
// downward motion) onto the ground.
class CharacterController::Mover {
 public:
  Mover(CharacterController& cc, const Vector3& start, const Vector3& motion)
      : cc_(cc),
        world_(*cc.World()),
        shape_(static_cast<const btConvexShape&>(*cc.Shape()->shape)),
        offset_(bt::ToVec(cc.Shape()->offset.getOrigin())),
        start_(start),
        motion_(motion),
        cosLimit_(std::cos(cc.slopeLimit_ * Mathf::Deg2Rad)) {
    filter_.skipObject = cc.OwnObject();
    filter_.asCollider = &cc;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape_);
    startFoot_ = start.y + offset_.y - static_cast<float>(capsule.getHalfHeight() + capsule.getRadius());
  }

  Attempt Run(bool allowStep) {
    Attempt a;
    a.position = start_;
    float vertical = Vec3::Dot(motion_, kUp);
    Vector3 side = motion_ - kUp * vertical;
    bool walking = Vec3::Magnitude(side) > kTiny;
    float lift = allowStep && walking ? cc_.stepOffset_ : 0.0f;
    a.stepped = lift > 0.0f;

    float rise = lift + std::max(vertical, 0.0f);
    float lifted = 0.0f;
    if (rise > kTiny) {
      float before = a.position.y;
      RaycastHit hit;
      if (Cast(a.position, kUp * rise, hit)) {
        if (vertical > 0.0f) a.flags = a.flags | CollisionFlags::Above;
        Record(a, hit);
      }
      lifted = std::min(a.position.y - before, lift);
    }
    if (walking) Side(a, side);
    float drop = lifted + std::max(-vertical, 0.0f);
    if (drop > kTiny) Down(a, drop);
    return a;
  }

 private:
  // Moves pos by up to motion, stopping skin short of the first surface within reach
  // of motion plus skin; true when there was one.
  bool Cast(Vector3& pos, const Vector3& motion, RaycastHit& hit) {
    float length = Vec3::Magnitude(motion);
    if (length < kTiny) return false;
    Vector3 dir = motion / length;
    float reach = length + cc_.skinWidth_;
    btTransform from = bt::Pose(pos + offset_, Quat::Identity());
    btTransform to = bt::Pose(pos + offset_ + dir * reach, Quat::Identity());
    if (!SweepClosest(world_, shape_, from, to, reach, filter_, true, hit)) {
      pos += motion;
      return false;
    }
    pos += dir * Mathf::Clamp(hit.distance - cc_.skinWidth_, 0.0f, length);
    return true;
  }

  void Side(Attempt& a, const Vector3& motion) {
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations && Vec3::Magnitude(remaining) > kTiny; ++i) {
      Vector3 before = a.position;
      RaycastHit hit;
      if (!Cast(a.position, remaining, hit)) break;
      a.flags = a.flags | CollisionFlags::Sides;
      Record(a, hit);
      // Along the ground every contact is a wall: a capsule's round bottom would
      // otherwise ride up any edge. Steps and slopes are climbed by the lift.
      Vector3 wall = Vec3::Normalize(Vector3(hit.normal.x, 0.0f, hit.normal.z));
      if (wall == Vector3(0.0f)) break;
      float length = Vec3::Magnitude(remaining);
      Vector3 left = remaining * ((length - Vec3::Distance(before, a.position)) / length);
      left -= wall * std::min(0.0f, Vec3::Dot(left, wall));
      if (Vec3::Dot(left, motion) <= 0.0f) break;  // a corner: nowhere left to go
      remaining = left;
    }
  }

  void Down(Attempt& a, float drop) {
    Vector3 remaining = -kUp * drop;
    for (int i = 0; i < kSlideIterations && Vec3::Magnitude(remaining) > kTiny; ++i) {
      Vector3 before = a.position;
      RaycastHit hit;
      if (!Cast(a.position, remaining, hit)) break;
      Record(a, hit);
      // The round bottom can settle on the edge of a step taller than the step
      // offset: ground that high above the ground it stood on (a skin below its
      // feet) is no ground.
      bool reachable = hit.point.y - (startFoot_ - cc_.skinWidth_) <= cc_.stepOffset_ + 0.01f;
      if (reachable && Walkable(GroundNormal(hit))) {
        a.flags = a.flags | CollisionFlags::Below;
        a.badGround = false;
        return;
      }
      // Too steep to stand on: it is a wall the character slides down.
      a.flags = a.flags | CollisionFlags::Sides;
      a.badGround = true;
      float length = Vec3::Magnitude(remaining);
      Vector3 left = remaining * ((length - Vec3::Distance(before, a.position)) / length);
      left -= hit.normal * Vec3::Dot(left, hit.normal);
      if (Vec3::Dot(left, kUp) >= -kTiny) break;
      remaining = left;
    }
  }

  Vector3 GroundNormal(const RaycastHit& hit) const {
    Vector3 inward = -Vec3::Normalize(Vector3(hit.normal.x, 0.0f, hit.normal.z));
    Vector3 origin = hit.point + kUp * kProbeHeight + inward * kProbeInset;
    RaycastHit ground;
    if (RayClosest(world_, origin, origin - kUp * (2.0f * kProbeHeight), filter_, ground) &&
        ground.collider == hit.collider)
      return ground.normal;
    return hit.normal;
  }

  bool Walkable(const Vector3& normal) const { return Vec3::Dot(Vec3::Normalize(normal), kUp) >= cosLimit_ - 1e-4f; }

  void Record(Attempt& a, const RaycastHit& hit) const {
    for (const ControllerColliderHit& h : a.hits)
      if (h.collider == hit.collider) return;
    ControllerColliderHit h;
    h.controller = &cc_;
    h.collider = hit.collider;
    h.point = hit.point;
    h.normal = hit.normal;
    h.moveDirection = Vec3::Normalize(motion_);
    h.moveLength = Vec3::Distance(start_, a.position);
    a.hits.push_back(h);
  }

  CharacterController& cc_;
  PhysicsWorld& world_;
  const btConvexShape& shape_;
  Vector3 offset_;
  Vector3 start_, motion_;
  float cosLimit_;
  float startFoot_;  // height of the capsule's lowest point at the start
  QueryFilter filter_;
};

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!World() || !OwnObject() || !Shape()) {
    Debug::LogError("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  if (!(Vec3::Magnitude(motion) >= minMoveDistance_)) return CollisionFlags::None;
  Transform& t = GetTransform();
  Vector3 start = t.Position();
  Vector3 from = Depenetrate(start);
  Mover mover(*this, from, motion);
  Attempt a = mover.Run(grounded_);
  // The step lifted it onto ground it cannot stand on: walk without stepping.
  if (a.stepped && a.badGround && a.position.y > from.y + 1e-4f) a = mover.Run(false);
  t.SetPosition(a.position);
  RefreshPose();
  float dt = Time::DeltaTime();
  velocity_ = dt > 0.0f ? (a.position - start) / dt : Vector3(0.0f);
  flags_ = a.flags;
  grounded_ = Has(flags_, CollisionFlags::Below);
  DeliverHits(a.hits);
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = Time::DeltaTime();
  Vector3 g = World() ? World()->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
  fallVelocity_ = grounded_ ? g * dt : fallVelocity_ + g * dt;
  Move((Vector3(speed.x, 0.0f, speed.z) + fallVelocity_) * dt);
  return grounded_;
}

Vector3 CharacterController::Depenetrate(const Vector3& position) {
  QueryFilter filter;
  filter.skipObject = OwnObject();
  filter.asCollider = this;
  Vector3 p = position;
  for (int i = 0; i < kDepenetrateIterations; ++i) {
    PoseOwnObject(p);
    Vector3 deepest(0.0f);
    for (const Penetration& pen : Penetrations(*World(), *OwnObject(), filter))
      if (Vec3::SqrMagnitude(pen.push) > Vec3::SqrMagnitude(deepest)) deepest = pen.push;
    if (Vec3::Magnitude(deepest) < 1e-4f) break;
    p += deepest + Vec3::Normalize(deepest) * 1e-3f;
  }
  return p;
}

void CharacterController::DeliverHits(const std::vector<ControllerColliderHit>& hits) {
  Handle<GameObject> self(&GetGameObject());
  for (const ControllerColliderHit& h : hits) {
    for (size_t i = 0; self && self->ActiveInHierarchy() && i < self->Components().size(); ++i) {
      Component* c = self->Components()[i].get();
      if (c->IsAlive() && !c->IsDestroying()) c->OnControllerColliderHit(h);
    }
  }
}

std::unique_ptr<ColliderShape> CharacterController::BuildShape(const Vector3& scale, bool /*onBody*/) const {
  float r = std::max(radius_ * std::max(scale.x, scale.z), 1e-3f);
  float h = std::max(height_ * scale.y, 2.0f * r);
  auto s = std::make_unique<ColliderShape>();
  s->shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
  s->offset.setOrigin(bt::ToBt(center_ * scale));
  return s;
}

void CharacterController::SetHeight(float h) {
  height_ = std::fabs(h);
  ShapeChanged();
}

void CharacterController::SetRadius(float r) {
  radius_ = std::fabs(r);
  ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = Mathf::Clamp(degrees, 0.0f, 180.0f); }
void CharacterController::SetStepOffset(float metres) { stepOffset_ = std::max(0.0f, metres); }
void CharacterController::SetSkinWidth(float metres) { skinWidth_ = std::max(1e-4f, metres); }
void CharacterController::SetMinMoveDistance(float metres) { minMoveDistance_ = std::max(0.0f, metres); }

}  // namespace engine

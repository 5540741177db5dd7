/*
 * Turns a joint's settings into a Bullet constraint and takes it down again. Setters only discard
 * the constraint; TryBuild makes a new one, and returns with nothing changed while a needed body
 * is absent. The rest pose is stored apart from the constraint, so a rebuild restores it unless
 * framed_ was cleared or the connected body is a different one.
 */
#include "platform/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
  world_ = &Engine::Current().Service<PhysicsWorld>();
  world_->AddJoint(*this);
}

void Joint::OnDisable() {
  if (!world_) return;
  world_->RemoveJoint(*this);
  world_ = nullptr;
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = body;
  // Kept beside the handle so that a body that dies later is not taken for a joint to the world.
  hasConnected_ = body != nullptr;
  framed_ = false;
  Unbuild();
}

void Joint::SetAnchor(const Vector3& local) {
  anchor_ = local;
  framed_ = false;
  Unbuild();
}

void Joint::SetAxis(const Vector3& local) {
  // A zero axis has no direction, so the old one stays.
  if (Vec3::Normalize(local) == Vector3(0.0f)) return;
  axis_ = Vec3::Normalize(local);
  framed_ = false;
  Unbuild();
}

void Joint::Changed(bool frameMoved) {
  if (frameMoved) framed_ = false;
  Unbuild();
}

Quaternion Joint::FrameRotation() const { return Quat::FromToRotation(Vec3::Right(), axis_); }

void Joint::TryBuild(PhysicsWorld& world) {
  if (constraint_) return;
  Rigidbody* a = GetComponent<Rigidbody>();
  if (!a || !a->BulletBody()) return;
  Rigidbody* b = connected_.Get();
  if (hasConnected_ && (!b || !b->BulletBody())) return;  // waits for its body (or for good, if it died)

  const Transform& ta = GetTransform();
  btTransform poseA = bt::Pose(ta.Position(), ta.Rotation());
  Vector3 anchorWorld = ta.TransformPoint(anchor_);
  // The pose carries no scale, so the anchor goes through world space to keep whatever scale
  // TransformPoint applied.
  btTransform frameA(bt::ToBt(FrameRotation()), poseA.inverse() * bt::ToBt(anchorWorld));
  btTransform poseB =
      b ? bt::Pose(b->GetTransform().Position(), b->GetTransform().Rotation()) : btTransform::getIdentity();
  if (!framed_ || framedWith_ != b) {
    // Where a's frame lies as seen from b now: unrotated, with a at x = 2, b at x = 5 and a zero
    // anchor, the offset is -3.
    btTransform other = poseB.inverse() * poseA * frameA;
    otherPos_ = bt::ToVec(other.getOrigin());
    otherRot_ = bt::ToQuat(other.getRotation());
    framed_ = true;
    framedWith_ = b;
  }
  btTransform frameB = bt::Pose(otherPos_, otherRot_);
  // Bullet measures constraint frames from the centre of mass, not from the object's origin.
  btTransform inA = a->ComFrame().inverse() * frameA;
  btTransform inB = b ? b->ComFrame().inverse() * frameB : frameB;
  btRigidBody& bodyB = b ? *b->BulletBody() : btTypedConstraint::getFixedBody();
  constraint_ = MakeConstraint(*a->BulletBody(), bodyB, inA, inB);
  if (!constraint_) return;
  world.Dynamics().addConstraint(constraint_.get(), true);
  world_ = &world;
  builtA_ = a;
  builtB_ = b;
  a->WakeUp();
  if (b) b->WakeUp();
}

void Joint::Unbuild() {
  if (!constraint_) return;
  // Bullet's world holds a bare pointer, so the constraint must leave it before being freed.
  if (world_) world_->Dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
  builtA_ = builtB_ = nullptr;
}

}  // namespace engine

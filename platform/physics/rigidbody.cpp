/*
 * Keeps one Bullet body in step with an object's transform and turns settings and forces into
 * calls on it. Before a step, SyncFromTransform pushes placements and pending moves into the body;
 * afterwards WriteBack returns the simulated pose and clears those moves. Bullet's poses are those
 * of the centre of mass, so conversions go through ComFrame. Settings made without a Bullet body
 * stay in the fields, and CreateBullet applies them. Changes to the colliders or the centre of
 * mass rebuild the compound, while a change of kind reuses the body.
 */
#include "platform/physics/rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collider.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/physicsobject.h"
#include "platform/physics/physicsworld.h"

namespace engine {

// Bullet reads a kinematic body's pose from here before each step and derives the
// body's velocity from the change, so what it pushes is carried along.
struct Rigidbody::Motion : btMotionState {
  // The pose of the centre of mass, not of the object's origin.
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = pose; }
  // Left empty because WriteBack reads the simulated pose from the body itself.
  void setWorldTransform(const btTransform&) override {}
};

namespace {
constexpr float kMinMass = 1e-7f;
constexpr btScalar kSleepSpeed = 0.1;  // m/s and rad/s held for two seconds puts a body to sleep
// A kinematic body rests once code has not placed it for this long. Bullet files a
// massless body as static and never judges its rest: the sync keeps the time, so the
// world's per-body loops never see the many kinematic bodies of a large scene.
constexpr float kKinematicRestDelay = 2.0f;

// The volume of the shape's bounding box in its own frame, used only as a weight: a sphere of
// radius 1 counts as 8, not 4.19. The floor keeps flat shapes from giving a zero total to divide
// by.
btScalar Volume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 d = hi - lo;
  return std::max<btScalar>(d.x() * d.y() * d.z(), 1e-9);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // OnDisable clears world_, so this acts only on a body that is still a member.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  world_ = &Engine::Current().Service<PhysicsWorld>();
  world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (!world_) return;
  world_->RemoveBody(*this);
  world_ = nullptr;
}

// ---------------------------------------------------------------- bullet body

btTransform Rigidbody::ObjectPose() const {
  const Transform& t = GetTransform();
  return bt::Pose(t.Position(), t.Rotation());
}

// Turns an object pose into a body pose when multiplied on the right, and back through its
// inverse. With com_ (0, 1, 0), an unrotated object at (5, 0, 0) has its body at (5, 1, 0).
btTransform Rigidbody::ComFrame() const { return btTransform(btQuaternion::getIdentity(), bt::ToBt(com_)); }

int Rigidbody::Depth() const {
  int d = 0;
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) ++d;
  return d;
}

void Rigidbody::CreateBullet(PhysicsWorld& world) {
  world_ = &world;
  motion_ = std::make_unique<Motion>();
  empty_ = std::make_unique<btEmptyShape>();
  // Recording the current pose and write count keeps the first sync from taking the starting place
  // for a move.
  lastPos_ = GetTransform().Position();
  lastRot_ = GetTransform().Rotation();
  syncedWrite_ = GetTransform().LastWrite();
  // Must be set before the body is constructed, since Bullet reads the starting pose from the
  // motion state.
  motion_->pose = ObjectPose() * ComFrame();
  btRigidBody::btRigidBodyConstructionInfo info(isKinematic_ ? 0.0 : mass_, motion_.get(), empty_.get(),
                                                bt::ToBt(inertia_));
  body_ = std::make_unique<btRigidBody>(info);
  Tag(*body_, ObjectKind::Body, this);
  dampedDt_ = -1.0f;
  // Flags and mass are settled before the body joins the world, because Bullet files a body by
  // them on entry.
  ApplyFlags();
  ApplyMassProps();
  body_->setLinearVelocity(bt::ToBt(velocity_));
  body_->setAngularVelocity(bt::ToBt(angularVelocity_));
  world.AddRigidBody(*body_);
  if (isKinematic_) Wake();  // the world puts a massless body to sleep at once
}

void Rigidbody::DestroyBullet() {
  if (!body_) return;
  // Saved so that CreateBullet can restore the motion when the body returns.
  velocity_ = bt::ToVec(body_->getLinearVelocity());
  angularVelocity_ = bt::ToVec(body_->getAngularVelocity());
  world_->RemoveRigidBody(*body_);
  // The body holds raw pointers to its shape and motion state, so it leaves the world and is freed
  // before them.
  body_.reset();
  compound_.reset();
  empty_.reset();
  motion_.reset();
  hasMove_ = hasTurn_ = false;
}

void Rigidbody::ApplyFlags() {
  if (!body_) return;
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  // Makes Bullet run its contact-added callback for this body's contacts.
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  body_->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
  // A sleeping body must wake, or changed constraints would not show until something else
  // disturbed it.
  body_->forceActivationState(ACTIVE_TAG);
  Queue();
  // Bullet multiplies forces and impulses by these factors, so 0 locks an axis: FreezePositionY
  // alone gives a linear factor of (1, 0, 1).
  auto freeAxis = [this](RigidbodyConstraints f) { return Has(constraints_, f) ? 0.0 : 1.0; };
  body_->setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                   freeAxis(RigidbodyConstraints::FreezePositionY),
                                   freeAxis(RigidbodyConstraints::FreezePositionZ)));
  body_->setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                    freeAxis(RigidbodyConstraints::FreezeRotationY),
                                    freeAxis(RigidbodyConstraints::FreezeRotationZ)));
  ApplyGravity();
}

void Rigidbody::ApplyGravity() {
  if (!body_) return;
  bool on = useGravity_ && !isKinematic_;
  int f = body_->getFlags();
  // The flag stops Bullet's world from overwriting this body's gravity when the body is added or
  // the world's gravity changes.
  body_->setFlags(on ? (f & ~BT_DISABLE_WORLD_GRAVITY) : (f | BT_DISABLE_WORLD_GRAVITY));
  // Bullet turns the acceleration into a force with the current mass, so this follows
  // every mass change.
  body_->setGravity(on ? bt::ToBt(world_->Gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::ApplyMassProps() {
  if (!body_) return;
  if (isKinematic_)
    body_->setMassProps(0.0, btVector3(0, 0, 0));
  else
    body_->setMassProps(mass_, bt::ToBt(inertia_));
  // setMassProps changes only the local inverse inertia; the world-space one that torques use is
  // refreshed here.
  body_->updateInertiaTensor();
  ApplyGravity();
}

void Rigidbody::ApplyDamping(float dt) {
  // The result holds for one step length, so it is kept until dt changes. The drag setters reset
  // dampedDt_ to -1 to force a new conversion, and a sync with dt 0 leaves the damping alone.
  if (!body_ || dt <= 0.0f || dt == dampedDt_) return;
  dampedDt_ = dt;
  // The engine's drag divides velocity by (1 + drag * dt) each step; Bullet scales it
  // by (1 - damping)^dt, so pick the damping that does the same at this step.
  auto convert = [dt](float drag) {
    // With drag 1 and dt 0.02, keep is 1.02^-50, about 0.3715, so damping is about 0.6285. Bullet
    // then scales by 0.3715^0.02, which is 1 / 1.02.
    double keep = std::pow(1.0 + std::max(0.0f, drag) * dt, -1.0 / dt);
    return std::clamp(1.0 - keep, 0.0, 1.0);
  };
  body_->setDamping(convert(drag_), convert(angularDrag_));
}

// Needs com_ already settled and locals in the order of shapes_. Without shapes, each axis simply
// takes the mass as its inertia.
void Rigidbody::ComputeAutoInertia(const std::vector<btTransform>& locals) {
  if (shapes_.empty()) {
    inertia_ = Vector3(mass_);
    return;
  }
  btScalar total = 0;
  for (Collider* c : shapes_) total += Volume(*c->Shape()->shape);
  btVector3 sum(0, 0, 0);
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const btCollisionShape& shape = *shapes_[i]->Shape()->shape;
    // Mass is shared out by box volume: a mass of 6 over volumes 1 and 2 gives 2 and 4.
    btScalar m = mass_ * Volume(shape) / total;
    btVector3 local(0, 0, 0);
    shape.calculateLocalInertia(m, local);
    // The child's principal inertia turned into the body's axes (diagonal kept), then
    // moved to the centre of mass.
    const btMatrix3x3& r = locals[i].getBasis();
    btVector3 d = locals[i].getOrigin() - bt::ToBt(com_);
    for (int k = 0; k < 3; ++k) {
      btScalar v = 0;
      for (int j = 0; j < 3; ++j) v += r[k][j] * r[k][j] * local[j];
      // The parallel axis term: a child of mass 2 set off by (0, 3, 0) adds 18 about x and z and
      // nothing about y.
      v += m * (d.length2() - d[k] * d[k]);
      sum[k] += v;
    }
  }
  // Bullet reads a zero inertia as an axis that cannot turn, so each axis keeps a small positive
  // value.
  for (int k = 0; k < 3; ++k) sum[k] = std::max<btScalar>(sum[k], 1e-6);
  inertia_ = bt::ToVec(sum);
}

void Rigidbody::RebuildShape() {
  if (!body_) return;
  // Bullet's bounds and pairs belong to the old shape, so the body stays out of the world while
  // the shape changes.
  world_->RemoveRigidBody(*body_);
  ComposeShape();
  world_->AddRigidBody(*body_);
  if (isKinematic_) Wake();
  // Joint frames hang on the centre of mass: rebuild them against the new one.
  world_->DetachJoints(*this);
}

// The order matters: child poses give the centre of mass, which the inertia, the compound's child
// frames and the final body pose all depend on.
void Rigidbody::ComposeShape() {
  std::vector<btTransform> locals;
  locals.reserve(shapes_.size());
  for (Collider* c : shapes_) locals.push_back(c->PoseInBody(*this));
  if (comAuto_) {
    btVector3 sum(0, 0, 0);
    btScalar total = 0;
    for (size_t i = 0; i < shapes_.size(); ++i) {
      btScalar v = Volume(*shapes_[i]->Shape()->shape);
      // The mean of the child origins weighted by volume: volume 1 at the origin and volume 3 at
      // (0, 4, 0) give (0, 3, 0).
      sum += locals[i].getOrigin() * v;
      total += v;
    }
    com_ = total > 0 ? bt::ToVec(sum / total) : Vector3(0.0f);
  }
  // A kinematic body keeps its old inertia_ unused; SwitchKind comes through here again when it
  // turns dynamic.
  if (inertiaAuto_ && !isKinematic_) ComputeAutoInertia(locals);

  std::unique_ptr<btCompoundShape> fresh;
  if (!shapes_.empty()) {
    fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes_.size()));
    btTransform toCom = ComFrame().inverse();
    // Bullet takes the shape's origin as the centre of mass, so children are placed relative to
    // it.
    for (size_t i = 0; i < shapes_.size(); ++i)
      fresh->addChildShape(toCom * locals[i], shapes_[i]->Shape()->shape.get());
    body_->setCollisionShape(fresh.get());
  } else {
    body_->setCollisionShape(empty_.get());
  }
  // The old compound is freed only here, after the body has been pointed at the new shape.
  compound_ = std::move(fresh);
  ApplyMassProps();
  lastPos_ = GetTransform().Position();
  lastRot_ = GetTransform().Rotation();
  btTransform pose = ObjectPose() * ComFrame();
  body_->setWorldTransform(pose);
  // Matching the interpolation pose keeps Bullet from reading the change of place as velocity.
  body_->setInterpolationWorldTransform(pose);
  motion_->pose = pose;
}

void Rigidbody::SwitchKind() {
  // It starts over as a body made anew would, but keeps its Bullet body, its place
  // in the bounds tree and its pairs: a ragdoll's many parts switch in one frame.
  hasMove_ = hasTurn_ = false;
  world_->DetachJoints(*this);
  // Its cached contacts were made for the other kind.
  world_->CleanPairs(*body_);
  // Forces gathered but not yet stepped belong to the old kind. The linear and angular velocities
  // are not reset here.
  body_->clearForces();
  body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  body_->setDeactivationTime(0);
  syncedWrite_ = GetTransform().LastWrite();
  dampedDt_ = -1.0f;
  ApplyFlags();
  ComposeShape();
  // Comes after ApplyFlags and ComposeShape, which set the kind and mass that the refiling goes
  // by.
  world_->RefileBody(*body_);
  if (isKinematic_) Wake();  // the world puts a massless body to sleep at once
}

// The collider must already have its shape, because composing reads the shape of each member. One
// added collider rebuilds the whole compound.
void Rigidbody::AddShape(Collider& c) {
  shapes_.push_back(&c);
  RebuildShape();
}

// The collider must keep its shape until this returns, since the old compound points at it until
// the rebuild.
void Rigidbody::RemoveShape(Collider& c) {
  shapes_.erase(std::remove(shapes_.begin(), shapes_.end(), &c), shapes_.end());
  RebuildShape();
}

// Triggers are only listed: they stay out of the compound, so they add no mass, inertia or solid
// contact.
void Rigidbody::AddTrigger(Collider& c) { triggers_.push_back(&c); }

void Rigidbody::RemoveTrigger(Collider& c) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &c), triggers_.end());
}

// Moves one child in place, without a rebuild. The centre of mass and inertia keep their values,
// and a collider outside the compound, such as a trigger, is ignored.
void Rigidbody::ChildMoved(Collider& c) {
  if (!body_ || !compound_) return;
  auto it = std::find(shapes_.begin(), shapes_.end(), &c);
  if (it == shapes_.end()) return;
  // ComposeShape adds children in the order of shapes_, so the position here is also Bullet's
  // child index.
  int index = static_cast<int>(it - shapes_.begin());
  compound_->updateChildTransform(index, ComFrame().inverse() * c.PoseInBody(*this), true);
  world_->UpdateObject(*body_);
}

std::vector<Collider*> Rigidbody::AttachedColliders() const {
  std::vector<Collider*> all = shapes_;
  all.insert(all.end(), triggers_.begin(), triggers_.end());
  return all;
}

// ---------------------------------------------------------------- step

void Rigidbody::Teleport(const Vector3& p, const Quaternion& q) {
  btTransform pose = bt::Pose(p, q) * ComFrame();
  body_->setWorldTransform(pose);
  // Without this, Bullet could take the jump for motion. The body's velocity is left as it was.
  body_->setInterpolationWorldTransform(pose);
  motion_->pose = pose;
  // Contacts cached at the old place must not push the body back there.
  world_->CleanPairs(*body_);
  world_->UpdateObject(*body_);
  Wake();
}

void Rigidbody::Follow(const btTransform& pose) {
  // Bullet derives the velocity from the last step's pose (the interpolation
  // transform), so placing the body now only makes queries see it there.
  motion_->pose = pose;
  body_->setWorldTransform(pose);
  world_->UpdateObject(*body_);
  Wake();
}

void Rigidbody::SyncFromTransform(float dt) {
  if (!body_) return;
  ApplyDamping(dt);
  const Transform& t = GetTransform();
  const uint64_t written = t.LastWrite();
  // Visited only because it is awake, it cannot have moved: the pose reads are skipped.
  if (written != syncedWrite_ || hasMove_ || hasTurn_) {
    syncedWrite_ = written;
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    // A write may leave the pose as it was, so the values are compared as well.
    bool moved = p != lastPos_ || q != lastRot_;
    // A requested move overrides the transform for its own part only: after MovePosition alone,
    // the rotation still comes from the transform.
    if (hasMove_) p = movePos_;
    if (hasTurn_) q = moveRot_;
    if (moved || hasMove_ || hasTurn_) {
      lastPos_ = p;
      lastRot_ = q;
      if (isKinematic_)
        Follow(bt::Pose(p, q) * ComFrame());
      else
        Teleport(p, q);
    } else if (isKinematic_) {
      Wake();  // placed where it already was: still in play
    }
  } else if (isKinematic_ && body_->isActive()) {
    // Counts only visits without a write or pending move; Wake sets it back to zero. At a step of
    // 0.02 the body rests after about 100 visits.
    restingFor_ += dt;
    if (restingFor_ >= kKinematicRestDelay) body_->forceActivationState(ISLAND_SLEEPING);
  }
  // Read after any placement has woken the body, so WriteBack can tell a body that slept through
  // the step from one that fell asleep during it.
  activeBefore_ = body_->isActive();
  preStepVelocity_ = bt::ToVec(body_->getLinearVelocity());
}

void Rigidbody::WriteBack() {
  if (!body_) return;
  Transform& t = GetTransform();
  // The requests are cleared here rather than in the sync, so this method still knows that a move
  // took place.
  bool moves = hasMove_ || hasTurn_;
  hasMove_ = hasTurn_ = false;
  if (isKinematic_) {
    // Without a requested move the transform is itself the source of a kinematic pose, so there is
    // nothing to return.
    if (!moves) return;
    btTransform pose = motion_->pose * ComFrame().inverse();
    t.SetPosition(bt::ToVec(pose.getOrigin()));
    t.SetRotation(bt::ToQuat(pose.getRotation()));
  } else {
    // A body that fell asleep during this step still gets its last pose written.
    if (!activeBefore_ && !body_->isActive()) return;  // asleep: nothing moved
    btTransform pose = body_->getWorldTransform() * ComFrame().inverse();
    t.SetPosition(bt::ToVec(pose.getOrigin()));
    t.SetRotation(bt::ToQuat(pose.getRotation()));
  }
  // Read back from the transform because the next sync compares exactly, and setting then reading
  // a world pose may round.
  lastPos_ = t.Position();
  lastRot_ = t.Rotation();
  syncedWrite_ = t.LastWrite();  // its own write is not a placement by code
}

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float mass) {
  float m = std::max(mass, kMinMass);
  // Computed inertia grows in proportion to mass: going from 2 to 6 triples it. An inertia set by
  // code stays as given.
  if (inertiaAuto_ && mass_ > 0.0f) inertia_ *= m / mass_;
  mass_ = m;
  ApplyMassProps();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  dampedDt_ = -1.0f;
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  dampedDt_ = -1.0f;
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  ApplyGravity();
  // A sleeping body would otherwise stay where it is after its gravity is turned on.
  Wake();
}

void Rigidbody::SetIsKinematic(bool on) {
  // Setting the same value must do nothing, since a switch detaches joints and drops contacts.
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  if (world_ && body_) SwitchKind();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplyFlags();
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  comAuto_ = false;
  com_ = local;
  // Child frames are stored relative to the centre of mass, so moving it means composing the shape
  // again.
  RebuildShape();
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
  inertiaAuto_ = false;
  inertia_ = glm::max(inertia, Vector3(1e-6f));
  ApplyMassProps();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  if (body_) return bt::ToVec(body_->getCenterOfMassPosition());
  return GetTransform().Position() + GetTransform().Rotation() * com_;
}

// Linear velocity plus spin crossed with the arm from the centre of mass: a spin of (0, 0, 2) at
// an arm of (3, 0, 0) adds (0, 6, 0).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (!body_) return velocity_ + glm::cross(angularVelocity_, worldPoint - WorldCenterOfMass());
  return bt::ToVec(body_->getVelocityInLocalPoint(bt::ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 Rigidbody::Velocity() const { return body_ ? bt::ToVec(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (!body_) return;
  body_->setLinearVelocity(bt::ToBt(v));
  // Stopping a body that already rests is no reason to wake it.
  if (v != Vector3(0.0f)) Wake();
}

Vector3 Rigidbody::AngularVelocity() const { return body_ ? bt::ToVec(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (!body_) return;
  body_->setAngularVelocity(bt::ToBt(w));
  if (w != Vector3(0.0f)) Wake();
}

Vector3 Rigidbody::Position() const {
  if (!body_) return GetTransform().Position();
  // Read from the body, so a transform moved by code shows here only after a sync.
  return bt::ToVec((body_->getWorldTransform() * ComFrame().inverse()).getOrigin());
}

Quaternion Rigidbody::Rotation() const {
  if (!body_) return GetTransform().Rotation();
  // ComFrame has no rotation, so the body's rotation is the object's.
  return bt::ToQuat(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
  GetTransform().SetPosition(p);
  PoseWritten();
}

void Rigidbody::SetRotation(const Quaternion& q) {
  GetTransform().SetRotation(q);
  PoseWritten();
}

void Rigidbody::PoseWritten() {
  if (!body_) return;
  Transform& t = GetTransform();
  // Recorded so that the next sync, which still sees a new write, finds the pose unchanged and
  // does not teleport the body again.
  lastPos_ = t.Position();
  lastRot_ = t.Rotation();
  if (isKinematic_)
    Follow(ObjectPose() * ComFrame());
  else
    Teleport(lastPos_, lastRot_);
}

// Only notes the target, which the next sync applies; a later call before then replaces it.
void Rigidbody::MovePosition(const Vector3& p) {
  movePos_ = p;
  hasMove_ = true;
  Queue();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRot_ = glm::normalize(q);
  hasTurn_ = true;
  Queue();
}

// ---------------------------------------------------------------- forces

void Rigidbody::Wake() {
  if (!body_) return;
  // The forced form is needed because Bullet otherwise ignores activation of kinematic bodies.
  body_->activate(true);
  restingFor_ = 0.0f;
  Queue();
}

void Rigidbody::Queue() {
  if (world_ && body_) world_->Queue(*this);
}

void Rigidbody::TransformTouched() { Queue(); }

// A dynamic body counts even while asleep. A kinematic one stops counting once it is put to rest
// with no move pending.
bool Rigidbody::NeedsVisits() const {
  return body_ && (!isKinematic_ || body_->isActive() || hasMove_ || hasTurn_);
}

// Bullet gathers forces until the step, while impulses change the velocity at once. The modes that
// disregard mass multiply by it first: an acceleration of 10 on mass 3 becomes a force of 30.
// Kinematic bodies ignore the call.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 f = bt::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * mass_);
      break;
  }
  Wake();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 t = bt::ToBt(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // An angular acceleration or velocity change whatever the inertia: scale by it.
    const btMatrix3x3& r = body_->getWorldTransform().getBasis();
    // inertia_ lies along the body's axes, so the torque is turned into them, scaled and turned
    // back. Unrotated, with inertia (2, 4, 8), an acceleration of (0, 0, 3) becomes a torque of
    // (0, 0, 24).
    btVector3 local = r.transpose() * t;
    local *= bt::ToBt(inertia_);
    t = r * local;
  }
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
      body_->applyTorqueImpulse(t);
      break;
  }
  Wake();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 f = bt::ToBt(force);
  // Bullet expects the lever arm from the centre of mass, not a world point.
  btVector3 rel = bt::ToBt(position) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, rel);
      break;
    // Mass scales the push only; the spin it causes still depends on the inertia.
    case ForceMode::Acceleration:
      body_->applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * mass_, rel);
      break;
  }
  Wake();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!body_ || isKinematic_) return;
  // The blast reaches the body at the point of its colliders' bounds nearest to it.
  Vector3 point = WorldCenterOfMass();
  bool any = false;
  Bounds all;
  for (Collider* c : shapes_) {
    Bounds b = c->GetBounds();
    // The first bounds replace the default ones, which would otherwise stretch the union towards
    // their own place.
    if (!any)
      all = b;
    else {
      Vector3 lo = glm::min(all.Min(), b.Min()), hi = glm::max(all.Max(), b.Max());
      all.center = (lo + hi) * 0.5f;
      all.extents = (hi - lo) * 0.5f;
    }
    any = true;
  }
  // A blast inside the bounds, or a body without colliders, pushes at the centre of mass and so
  // adds no spin.
  if (any && !all.Contains(position)) point = glm::clamp(position, all.Min(), all.Max());
  float distance = Vec3::Distance(point, position);
  if (radius > 0.0f && distance > radius) return;
  // Distance 2 in a radius of 8 leaves 0.75 of the force. The distance is measured from position,
  // not from the lowered centre used for the direction.
  float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  Vector3 centre = position - Vec3::Up() * upwardsModifier;
  Vector3 dir = Vec3::Normalize(point - centre);
  // When the point and the centre coincide there is no direction to take, so the push goes up.
  if (dir == Vector3(0.0f)) dir = Vec3::Up();
  AddForceAtPosition(dir * (force * scale), point, mode);
}

void Rigidbody::Sleep() {
  if (!body_ || isKinematic_) return;
  // Velocities are cleared so that the body does not resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { Wake(); }

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine

/*
 * Keeps a collider's Bullet shape in the physics world in step with its transform, layer and
 * trigger setting. Place puts the shape into its body's compound, or into a collision object of
 * its own for static colliders, triggers and controllers; Unplace takes it out again. A transform
 * write only queues the collider, and SyncPose applies the change later, placing it anew when
 * scale, parent or root differ. The built shape survives Unplace, so it can be reused.
 */
#include "platform/physics/collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/physicsobject.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {
// Game code runs on one thread, so a plain counter is enough.
uint64_t NextColliderId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

Collider::Collider() : id_(NextColliderId()) {}

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  world_ = &Engine::Current().Service<PhysicsWorld>();
  world_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (!world_) return;
  PhysicsWorld* w = world_;
  w->RemoveCollider(*this);
  // Cleared only after the removal, because Unplace needs world_ to take out the own object.
  world_ = nullptr;
}

void Collider::OnDestroy() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* w = e->FindService<PhysicsWorld>()) w->Matrix().Forget(id_);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  if (world_) {
    // A pair changes kind: it starts over instead of reporting an exit of the old kind.
    Unplace();
    world_->ForgetContacts(*this);
    // The flag flips while the collider is unplaced, since Place reads it to choose between
    // compound and own object.
    isTrigger_ = on;
    Place();
  } else {
    isTrigger_ = on;
  }
}

void Collider::ShapeChanged() {
  if (!world_) {
    shape_.reset();
    return;
  }
  // Unplace comes first because the own object holds a raw pointer to the shape. The reset is
  // needed too: EnsureShape compares only scale and body use, so it would keep a shape with
  // outdated parameters.
  Unplace();
  shape_.reset();
  Place();
}

Vector3 Collider::AbsScale() const { return bt::Abs(GetTransform().LossyScale()); }

void Collider::EnsureShape(bool onBody) {
  Vector3 scale = AbsScale();
  if (shape_ && scale == builtScale_ && (!ShapeDependsOnBody() || builtOnBody_ == onBody)) return;
  shape_ = BuildShape(scale, onBody);
  builtScale_ = scale;
  builtOnBody_ = onBody;
  if (shape_ && shape_->shape) shape_->shape->setUserPointer(this);
}

void Collider::Place() {
  if (!world_ || placed_) return;
  Rigidbody* body = IsController() ? nullptr : world_->FindBodyFor(*this);
  if (body && !CanJoinBody()) {
    Debug::LogWarning("'" + Name() + "': this collider only exists as static ground; it does not move with the body");
    body = nullptr;
  }
  EnsureShape(body != nullptr);
  if (!shape_ || !shape_->shape) return;  // nothing to collide with, such as an empty mesh
  // These values are the baseline against which SyncPose detects changes.
  layer_ = GetGameObject().Layer();
  syncedWrite_ = GetTransform().LastWrite();
  lastParent_ = GetTransform().Parent();
  lastRoot_ = &GetTransform().Root();
  // Set before the branches below, as ChainToBody and CreateOwnObject both read it.
  body_ = body;
  placed_ = true;
  // Bullet's no-response flag covers a whole collision object, so a trigger on a body needs its
  // own object instead of a place in the compound.
  if (body_ && !isTrigger_) {
    lastChain_ = ChainToBody();
    body_->AddShape(*this);
  } else {
    CreateOwnObject();
    if (body_) body_->AddTrigger(*this);
  }
  // The next sync settles its rest with its body's.
  world_->Queue(*this);
}

void Collider::TransformTouched() {
  if (world_) world_->Queue(*this);
}

void Collider::Unplace() {
  if (!placed_) return;
  // own_ is tested first because a trigger on a body has both an own object and a body.
  if (own_) {
    if (body_) body_->RemoveTrigger(*this);
    world_->RemoveObject(*own_);
    own_.reset();
  } else if (body_) {
    body_->RemoveShape(*this);
  }
  body_ = nullptr;
  placed_ = false;
}

btTransform Collider::WorldShapePose() const {
  const Transform& t = GetTransform();
  // A controller's capsule always stands upright.
  Quaternion q = IsController() ? Quat::Identity() : t.Rotation();
  return bt::Pose(t.Position(), q) * shape_->offset;
}

void Collider::CreateOwnObject() {
  own_ = std::make_unique<btCollisionObject>();
  own_->setCollisionShape(shape_->shape.get());
  ObjectKind kind = IsController() ? ObjectKind::Controller : body_ ? ObjectKind::BodyTrigger : ObjectKind::Static;
  Tag(*own_, kind, this);
  // Bullet calls the contact-added hook only when one side carries this flag; that hook mixes the
  // two materials.
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= kind == ObjectKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  own_->setCollisionFlags(flags);
  own_->setFriction(material_.friction);
  own_->setRestitution(material_.bounciness);
  lastPos_ = GetTransform().Position();
  lastRot_ = GetTransform().Rotation();
  own_->setWorldTransform(WorldShapePose());
  // Static objects rest like sleeping bodies, so two of them are never paired; a
  // trigger on a body follows the body's rest from the next sync; a controller never
  // rests.
  own_->forceActivationState(kind == ObjectKind::Controller ? DISABLE_DEACTIVATION
                             : kind == ObjectKind::Static   ? ISLAND_SLEEPING
                                                            : ACTIVE_TAG);
  world_->AddObject(*own_);
}

// Multiplies local matrices from this object up to, but not including, the body's object. A child
// at local (0, 1, 0) directly under the body yields that translation wherever the body goes; a
// collider on the body's own object yields identity.
Matrix4x4 Collider::ChainToBody() const {
  Matrix4x4 m(1.0f);
  const Transform* stop = body_ ? &body_->GetTransform() : nullptr;
  for (const Transform* t = &GetTransform(); t && t != stop; t = t->Parent()) {
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), t->LocalPosition()) * glm::mat4_cast(t->LocalRotation()) *
                      glm::scale(Matrix4x4(1.0f), t->LocalScale());
    m = local * m;
  }
  return m;
}

btCollisionObject* Collider::BulletObject() const {
  if (own_) return own_.get();
  return body_ ? body_->BulletBody() : nullptr;
}

void Collider::SyncPose() {
  if (!placed_) return;
  Transform& t = GetTransform();
  const uint64_t written = t.LastWrite();
  // Visited for its layer or its body's rest alone, it kept its scale, parent and pose.
  const bool touched = written != syncedWrite_;
  if (touched && (AbsScale() != builtScale_ || t.Parent() != lastParent_ || &t.Root() != lastRoot_)) {
    // Place takes a fresh baseline, so nothing further needs syncing here.
    Unplace();
    Place();
    return;
  }
  syncedWrite_ = written;
  int layer = GetGameObject().Layer();
  if (layer != layer_) {
    layer_ = layer;
    if (btCollisionObject* object = BulletObject()) {
      // The existing pairs were decided under the old layer, and sleeping neighbours would not
      // notice the change themselves.
      world_->CleanPairs(*object);
      world_->WakeAround(*object);
    }
    if (body_) body_->WakeUp();
  }
  bool moved = false;
  if (touched && own_) {
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    if (p != lastPos_ || q != lastRot_) {
      moved = true;
      lastPos_ = p;
      lastRot_ = q;
      own_->setWorldTransform(WorldShapePose());
      world_->UpdateObject(*own_);
      // Whatever rested on a moved static collider has to notice.
      if (!body_ && !IsController()) world_->WakeAround(*own_);
    }
  } else if (touched && body_ && &body_->GetGameObject() != &GetGameObject()) {
    // The chain is relative to the body, so movement of the body alone leaves it equal and the
    // compound untouched.
    Matrix4x4 chain = ChainToBody();
    if (chain != lastChain_) {
      lastChain_ = chain;
      body_->ChildMoved(*this);
    }
  }
  // A trigger riding a body rests and wakes with it (the body has synced already).
  if (own_ && body_) {
    const btRigidBody* carrier = body_->BulletBody();
    // A trigger moved by itself stays active even when its body sleeps, because Bullet skips pairs
    // in which neither side is active.
    own_->forceActivationState(moved || (carrier && carrier->isActive()) ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
}

// Leaves lastPos_ and lastRot_ alone, as they describe the transform, which has not moved.
void Collider::PoseOwnObject(const Vector3& position) {
  if (!own_) return;
  own_->setWorldTransform(bt::Pose(position, Quat::Identity()) * shape_->offset);
  world_->UpdateObject(*own_);
}

void Collider::RefreshPose() {
  if (!own_) return;
  // Recording the pose keeps the next SyncPose from taking it for another move.
  lastPos_ = GetTransform().Position();
  lastRot_ = GetTransform().Rotation();
  own_->setWorldTransform(WorldShapePose());
  world_->UpdateObject(*own_);
}

// With no rotation, a body at x = 5 and a collider at x = 7 give x = 2, then the shape's offset is
// applied. Scale is left out because the shape's dimensions already contain it.
btTransform Collider::PoseInBody(const Rigidbody& body) const {
  const Transform& b = body.GetTransform();
  const Transform& c = GetTransform();
  return bt::Pose(b.Position(), b.Rotation()).inverse() * bt::Pose(c.Position(), c.Rotation()) * shape_->offset;
}

Bounds Collider::GetBounds() const {
  if (!placed_ || !shape_ || !shape_->shape) return {};
  btVector3 lo, hi;
  // The box uses the transform's current pose, even if a sync is still pending.
  shape_->shape->getAabb(WorldShapePose(), lo, hi);
  Bounds b;
  b.center = bt::ToVec((lo + hi) * 0.5);
  b.extents = bt::ToVec((hi - lo) * 0.5);
  return b;
}

}  // namespace engine

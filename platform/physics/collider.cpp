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
    world_->ForgetContacts(*this);
    Unplace();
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
  layer_ = GetGameObject().Layer();
  lastParent_ = GetTransform().Parent();
  lastRoot_ = &GetTransform().Root();
  body_ = body;
  placed_ = true;
  if (body_ && !isTrigger_) {
    lastChain_ = ChainToBody();
    body_->AddShape(*this);
  } else {
    CreateOwnObject();
    if (body_) body_->AddTrigger(*this);
  }
}

void Collider::Unplace() {
  if (!placed_) return;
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
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= kind == ObjectKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  own_->setCollisionFlags(flags);
  own_->setFriction(material_.friction);
  own_->setRestitution(material_.bounciness);
  lastPos_ = GetTransform().Position();
  lastRot_ = GetTransform().Rotation();
  own_->setWorldTransform(WorldShapePose());
  // Static objects rest like sleeping bodies, so two of them are never paired.
  own_->forceActivationState(kind == ObjectKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  world_->AddObject(*own_);
}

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

void Collider::SyncPose() {
  if (!placed_) return;
  if (AbsScale() != builtScale_ || GetTransform().Parent() != lastParent_ || &GetTransform().Root() != lastRoot_) {
    Unplace();
    Place();
    return;
  }
  int layer = GetGameObject().Layer();
  if (layer != layer_) {
    layer_ = layer;
    btCollisionObject* object = own_ ? own_.get() : body_ ? body_->BulletBody() : nullptr;
    if (object) {
      world_->CleanPairs(*object);
      world_->WakeAround(*object);
    }
    if (body_) body_->WakeUp();
  }
  if (own_) {
    const Transform& t = GetTransform();
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    if (p == lastPos_ && q == lastRot_) return;
    lastPos_ = p;
    lastRot_ = q;
    own_->setWorldTransform(WorldShapePose());
    world_->UpdateObject(*own_);
    // Whatever rested on a moved static collider has to notice.
    if (!body_ && !IsController()) world_->WakeAround(*own_);
  } else if (body_ && &body_->GetGameObject() != &GetGameObject()) {
    Matrix4x4 chain = ChainToBody();
    if (chain == lastChain_) return;
    lastChain_ = chain;
    body_->ChildMoved(*this);
  }
}

void Collider::PoseOwnObject(const Vector3& position) {
  if (!own_) return;
  own_->setWorldTransform(bt::Pose(position, Quat::Identity()) * shape_->offset);
  world_->UpdateObject(*own_);
}

void Collider::RefreshPose() {
  if (!own_) return;
  lastPos_ = GetTransform().Position();
  lastRot_ = GetTransform().Rotation();
  own_->setWorldTransform(WorldShapePose());
  world_->UpdateObject(*own_);
}

btTransform Collider::PoseInBody(const Rigidbody& body) const {
  const Transform& b = body.GetTransform();
  const Transform& c = GetTransform();
  return bt::Pose(b.Position(), b.Rotation()).inverse() * bt::Pose(c.Position(), c.Rotation()) * shape_->offset;
}

Bounds Collider::GetBounds() const {
  if (!placed_ || !shape_ || !shape_->shape) return {};
  btVector3 lo, hi;
  shape_->shape->getAabb(WorldShapePose(), lo, hi);
  Bounds b;
  b.center = bt::ToVec((lo + hi) * 0.5);
  b.extents = bt::ToVec((hi - lo) * 0.5);
  return b;
}

}  // namespace engine

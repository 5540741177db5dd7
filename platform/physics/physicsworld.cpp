#include "platform/physics/physicsworld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collider.h"
#include "platform/physics/collisionfilter.h"
#include "platform/physics/contacttracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/paircache.h"
#include "platform/physics/physicsobject.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"

namespace engine {
namespace {
// Every object goes in every group: the filtering dispatcher decides what meets.
constexpr int kAllGroups = -1;

// Bullet touches every slot of its contact and pair pools when the world is made, on
// the first scene with colliders: a busy level needs a few hundred; past the pools it
// takes memory from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}
}  // namespace

// Bullet's loops over every object, kept to the bodies the service visited this step:
// only those can be awake kinematic bodies or moving ones. Objects of their own move
// only through the sync, which updates their bounds itself.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  StepWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
            const std::vector<Rigidbody*>& visited)
      : btDiscreteDynamicsWorld(d, b, s, c), visited_(visited) {}

  void saveKinematicState(btScalar dt) override {
    for (Rigidbody* r : visited_)
      if (btRigidBody* b = r->BulletBody(); b && b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING)
        b->saveKinematicState(dt);
  }
  void updateAabbs() override {
    for (Rigidbody* r : visited_)
      if (btRigidBody* b = r->BulletBody(); b && b->getBroadphaseHandle() && b->isActive()) updateSingleAabb(b);
  }
  // Bullet lists the bodies it moves apart from the rest, by their mass.
  void Refile(btRigidBody& b) {
    m_nonStaticRigidBodies.remove(&b);
    if (!b.isStaticObject()) m_nonStaticRigidBodies.push_back(&b);
  }

 private:
  const std::vector<Rigidbody*>& visited_;
};

struct PhysicsWorld::Parts {
  btDefaultCollisionConfiguration config{PoolSizes()};
  FilteringDispatcher dispatcher;
  IndexedPairCache pairs;  // before the broadphase, which only borrows it
  btDbvtBroadphase broadphase{&pairs};
  StaticPairFilter pairFilter;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world;

  Parts(const PhysicsWorld& owner, const std::vector<Rigidbody*>& visited)
      : dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config, visited) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // Static objects move only when the service moves them, and it updates their
    // bounds then; Bullet need not recompute every object's bounds each step.
    world.setForceUpdateAllAabbs(false);
  }
};

PhysicsWorld::PhysicsWorld(Engine& /*engine*/)
    : bt_(std::make_unique<Parts>(*this, stepBodies_)), contacts_(std::make_unique<ContactTracker>()) {
  InstallContactHooks();
  bt_->dispatcher.SetTracker(contacts_.get());
  bt_->world.setGravity(bt::ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the service goes; make sure none points here.
  while (!joints_.empty()) joints_.back()->OnDisable();
  while (!wheels_.empty()) wheels_.back()->OnDisable();
  while (!colliders_.empty()) colliders_.back()->OnDisable();
  while (!bodies_.empty()) bodies_.back()->OnDisable();
  // The tracker is destroyed before the world, which may still drop manifolds.
  bt_->dispatcher.SetTracker(nullptr);
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() { return bt_->world; }

// ---------------------------------------------------------------- step

void PhysicsWorld::OnPhysicsStep(float fixedDt) {
  if (!(fixedDt > 0.0f)) return;
  ++steps_;
  SyncTransforms(fixedDt);
  for (Joint* j : joints_)
    if (!j->IsBuilt()) j->TryBuild(*this);
  for (WheelCollider* w : wheels_) w->Simulate(fixedDt);
  // Exactly one step of fixedDt: the engine already runs the fixed-step loop.
  bt_->world.stepSimulation(fixedDt, 0, fixedDt);
  for (Rigidbody* b : stepBodies_) b->WriteBack();
  contacts_->Collect(bt_->dispatcher);
  contacts_->Deliver();
}

void PhysicsWorld::SyncTransforms(float dt) {
  // Writes from here on are news for the next sync.
  Transform::NewWatchRound();
  stepBodies_.clear();
  stepBodies_.swap(bodyQueue_);
  // Parents first, so the write-back composes.
  std::stable_sort(stepBodies_.begin(), stepBodies_.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->syncDepth_ < b->syncDepth_; });
  for (Rigidbody* b : stepBodies_) {
    b->queued_ = false;
    b->SyncFromTransform(dt);
    // Its triggers rest and wake with it.
    for (Collider* c : b->triggers_) Queue(*c);
    if (b->NeedsVisits()) Queue(*b);
  }
  visiting_.clear();
  visiting_.swap(colliderQueue_);
  for (Collider* c : visiting_) {
    c->queued_ = false;
    c->SyncPose();
  }
  visiting_.clear();
}

void PhysicsWorld::Queue(Rigidbody& b) {
  if (b.queued_) return;
  b.queued_ = true;
  bodyQueue_.push_back(&b);
}

void PhysicsWorld::Queue(Collider& c) {
  if (c.queued_) return;
  c.queued_ = true;
  colliderQueue_.push_back(&c);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  bt_->world.setGravity(bt::ToBt(g));
  // Bullet only updates awake bodies; sleeping ones get it too, and wake to feel it.
  for (Rigidbody* b : bodies_) b->SetUseGravity(b->UseGravity());
}

// ---------------------------------------------------------------- rules

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
  if (matrix_.LayersIgnored(a.GetGameObject().Layer(), b.GetGameObject().Layer())) return false;
  return !matrix_.PairIgnored(a.ColliderId(), b.ColliderId());
}

void PhysicsWorld::RulesChanged() {
  // Every object with a shape belongs to a collider; some are outside Bullet's list.
  for (Collider* c : colliders_)
    if (btCollisionObject* object = c->BulletObject()) CleanPairs(*object);
  // A sleeping body keeps its old contacts' pose: wake it to meet the new rules.
  for (Rigidbody* b : bodies_) b->WakeUp();
}

void PhysicsWorld::PairRulesChanged(Collider& a, Collider& b) {
  for (Collider* c : {&a, &b}) {
    if (c->World() != this) continue;
    if (btCollisionObject* object = c->BulletObject()) CleanPairs(*object);
    if (Rigidbody* body = c->AttachedRigidbody()) body->WakeUp();
  }
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::AddCollider(Collider& c) {
  colliders_.push_back(&c);
  c.GetTransform().AddWatcher(c);
  c.Place();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  c.GetTransform().RemoveWatcher(c);
  c.Unplace();
  contacts_->Forget(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  if (c.queued_) {
    colliderQueue_.erase(std::remove(colliderQueue_.begin(), colliderQueue_.end(), &c), colliderQueue_.end());
    c.queued_ = false;
  }
}

void PhysicsWorld::ForgetContacts(const Collider& c) { contacts_->Forget(c); }

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
    Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>();
    if (b && b->World() == this && b->BulletBody()) return b;
  }
  return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  b.GetTransform().AddWatcher(b);
  b.CreateBullet(*this);
  b.syncDepth_ = b.Depth();
  bodies_.push_back(&b);
  // Colliders already in the world below this body now move with it.
  for (Collider* c : b.GetGameObject().GetComponentsInChildren<Collider>()) {
    if (c->World() != this || c->AttachedRigidbody() == &b || FindBodyFor(*c) != &b) continue;
    c->Unplace();
    c->Place();
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  b.GetTransform().RemoveWatcher(b);
  DetachJoints(b);
  std::vector<Collider*> colliders = b.AttachedColliders();
  b.DestroyBullet();
  for (Collider* c : colliders) c->Unplace();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  if (b.queued_) {
    bodyQueue_.erase(std::remove(bodyQueue_.begin(), bodyQueue_.end(), &b), bodyQueue_.end());
    b.queued_ = false;
  }
  stepBodies_.erase(std::remove(stepBodies_.begin(), stepBodies_.end(), &b), stepBodies_.end());
  // They stay in the world: static, or on a body further up.
  for (Collider* c : colliders) c->Place();
}

void PhysicsWorld::AddWheel(WheelCollider& w) { wheels_.push_back(&w); }

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &w), wheels_.end());
}

int PhysicsWorld::WheelCountOn(const Rigidbody& b) const {
  return static_cast<int>(
      std::count_if(wheels_.begin(), wheels_.end(), [&b](WheelCollider* w) { return w->AttachedRigidbody() == &b; }));
}

void PhysicsWorld::AddJoint(Joint& j) { joints_.push_back(&j); }

void PhysicsWorld::RemoveJoint(Joint& j) {
  j.Unbuild();
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

void PhysicsWorld::DetachJoints(const Rigidbody& b) {
  for (Joint* j : joints_)
    if (j->Involves(b)) j->Unbuild();
}

// ---------------------------------------------------------------- bullet objects

void PhysicsWorld::AddObject(btCollisionObject& o) {
  // Static colliders and triggers on bodies are never simulated: they live in the bounds
  // tree only, so Bullet's per-object loops (islands, activation) never walk a city's
  // thousands of them. Controllers are swept each step and stay in the world.
  const ObjectKind kind = KindOf(o);
  if (kind != ObjectKind::Static && kind != ObjectKind::BodyTrigger) {
    bt_->world.addCollisionObject(&o, kAllGroups, kAllGroups);
    return;
  }
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setBroadphaseHandle(bt_->broadphase.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o, kAllGroups,
                                                    kAllGroups, &bt_->dispatcher));
}

void PhysicsWorld::RemoveObject(btCollisionObject& o) {
  // What rested on it must fall.
  WakeAround(o);
  if (o.getWorldArrayIndex() >= 0) {
    bt_->world.removeCollisionObject(&o);
    return;
  }
  if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
    bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bt_->dispatcher);
    bt_->broadphase.destroyProxy(proxy, &bt_->dispatcher);
    o.setBroadphaseHandle(nullptr);
  }
}

void PhysicsWorld::AddRigidBody(btRigidBody& b) {
  // A hollow kinematic body touches nothing and is never simulated: it stays out of
  // Bullet's world, whose per-object loops and bounds tree then never see it. The sync
  // still moves it and derives its velocity; its triggers are objects of their own.
  if (b.isKinematicObject() && IsHollow(b)) return;
  bt_->world.addRigidBody(&b, kAllGroups, kAllGroups);
}

void PhysicsWorld::RefileBody(btRigidBody& b) {
  const bool in = b.getBroadphaseHandle() != nullptr;
  const bool keptOut = b.isKinematicObject() && IsHollow(b);
  if (in && keptOut) {
    RemoveRigidBody(b);
  } else if (!in) {
    if (!keptOut) AddRigidBody(b);
  } else {
    WakeAround(b);  // what rested on it must notice
    bt_->world.Refile(b);
    UpdateObject(b);
  }
}

void PhysicsWorld::RemoveRigidBody(btRigidBody& b) {
  if (!b.getBroadphaseHandle()) return;  // kept out, above
  WakeAround(b);
  bt_->world.removeRigidBody(&b);
}

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
  const btCollisionObject* self;
  explicit WakeCallback(const btCollisionObject* s) : self(s) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o && o != self && !o->isStaticOrKinematicObject() && o->getActivationState() == ISLAND_SLEEPING) o->activate();
    return true;
  }
};
}  // namespace

void PhysicsWorld::WakeAround(const btCollisionObject& o) {
  if (!o.getBroadphaseHandle()) return;
  btVector3 margin(0.05, 0.05, 0.05);
  WakeCallback cb(&o);
  bt_->broadphase.aabbTest(o.getBroadphaseHandle()->m_aabbMin - margin, o.getBroadphaseHandle()->m_aabbMax + margin,
                           cb);
}

void PhysicsWorld::UpdateObject(btCollisionObject& o) {
  if (o.getBroadphaseHandle()) bt_->world.updateSingleAabb(&o);
}

void PhysicsWorld::CleanPairs(btCollisionObject& o) {
  if (o.getBroadphaseHandle())
    bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &bt_->dispatcher);
}

}  // namespace engine

#include "platform/physics/collisionfilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/collider.h"
#include "platform/physics/contacttracker.h"
#include "platform/physics/physicsobject.h"
#include "platform/physics/physicsworld.h"

namespace engine {
namespace {

bool IsSimulatedBody(const btCollisionObject& o) {
  return KindOf(o) == ObjectKind::Body && !o.isStaticOrKinematicObject();
}

// The child of the top-level shape a wrapper belongs to (-1 for the top itself).
int ChildIndex(const btCollisionObjectWrapper* w) {
  if (!w || !w->m_parent) return -1;
  while (w->m_parent->m_parent) w = w->m_parent;
  return w->m_index;
}

// The nearest shape up the wrapper chain that belongs to a collider (a mesh's
// triangles are wrapped in temporary shapes of their own).
const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (const Collider* c = ColliderOfShape(w->getCollisionShape())) return c;
  return nullptr;
}

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
  cp.m_index0 = ChildIndex(w0);
  cp.m_index1 = ChildIndex(w1);
  const Collider* a = ColliderOfWrapper(w0);
  const Collider* b = ColliderOfWrapper(w1);
  if (a && b) {
    cp.m_combinedFriction = 0.5 * (a->Material().friction + b->Material().friction);
    cp.m_combinedRestitution = 0.5 * (a->Material().bounciness + b->Material().bounciness);
  }
  return true;
}

bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  const Collider* a = ColliderOfShape(s0);
  const Collider* b = ColliderOfShape(s1);
  if (!a || !b || !a->World()) return true;
  return a->World()->PairAllowed(*a, *b);
}

}  // namespace

void FilteringDispatcher::releaseManifold(btPersistentManifold* manifold) {
  if (tracker_) tracker_->ManifoldGone(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's own test: one side awake, and no joint between them that forbids it.
  if (!btCollisionDispatcher::needsCollision(a, b)) return false;
  ObjectKind ka = KindOf(*a), kb = KindOf(*b);
  if (ka == ObjectKind::None || kb == ObjectKind::None) return true;
  if (!IsMobile(ka) && !IsMobile(kb)) return false;
  Rigidbody* ra = BodyOf(*a);
  if (ra && ra == BodyOf(*b)) return false;
  bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
  if (!trigger && !IsSimulatedBody(*a) && !IsSimulatedBody(*b)) return false;
  if (ka == ObjectKind::Body || kb == ObjectKind::Body) return true;
  const Collider* ca = ColliderOf(*a, -1);
  const Collider* cb = ColliderOf(*b, -1);
  return !ca || !cb || world_.PairAllowed(*ca, *cb);
}

bool StaticPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  if (!oa || !ob) return true;
  // A hollow body gets its shapes by leaving and re-entering the world, which pairs it
  // again.
  if (IsHollow(*oa) || IsHollow(*ob)) return false;
  auto moves = [](ObjectKind k) { return k == ObjectKind::None || IsMobile(k); };
  return moves(KindOf(*oa)) || moves(KindOf(*ob));
}

void InstallContactHooks() {
  gContactAddedCallback = &OnContactAdded;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

}  // namespace engine

#include "platform/physics/worldquery.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/gameobject.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collider.h"
#include "platform/physics/physicsobject.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/rigidbody.h"

namespace engine {

bool QueryFilter::Accepts(const Collider& c) const {
  if (!hitTriggers && c.IsTrigger()) return false;
  int layer = c.GetGameObject().Layer();
  if (layer < 0 || layer > 31 || (layerMask & (1u << layer)) == 0) return false;
  if (skipBody && c.AttachedRigidbody() == skipBody) return false;
  if (asCollider && (&c == asCollider || !c.World() || !c.World()->PairAllowed(*asCollider, c))) return false;
  if (ignoreHierarchy) {
    const Transform& t = c.GetTransform();
    if (&t == ignoreHierarchy || t.IsChildOf(*ignoreHierarchy)) return false;
  }
  return true;
}

bool QueryFilter::AcceptsObject(const btCollisionObject& o) const {
  if (&o == skipObject || KindOf(o) == ObjectKind::None) return false;
  if (skipBody && BodyOf(o) == skipBody) return false;
  return true;
}

namespace {

int CompoundChild(const btCollisionObject& o, const btCollisionWorld::LocalShapeInfo* info) {
  if (!info || !o.getCollisionShape() || !o.getCollisionShape()->isCompound()) return -1;
  return info->m_triangleIndex;
}

btVector3 WorldNormal(const btCollisionObject& o, const btVector3& n, bool inWorld) {
  return inWorld ? n : o.getWorldTransform().getBasis() * n;
}

void Fill(RaycastHit& hit, Collider& c, const btVector3& point, const btVector3& normal, btScalar distance) {
  hit.point = bt::ToVec(point);
  hit.normal = bt::ToVec(normal.length2() > 0 ? normal.normalized() : normal);
  hit.distance = static_cast<float>(distance);
  hit.collider = &c;
  hit.rigidbody = c.AttachedRigidbody();
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, bool all)
      : filter(f), from(from), to(to), all(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject& o = *r.m_collisionObject;
    Collider* c = ColliderOf(o, CompoundChild(o, r.m_localShapeInfo));
    if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
    btVector3 n = WorldNormal(o, r.m_hitNormalLocal, normalInWorldSpace);
    // Leaving a surface, or hit at the very start: the ray began inside that shape.
    if (r.m_hitFraction <= 0 || n.dot(to - from) >= 0) return m_closestHitFraction;
    if (!all && found && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    RaycastHit hit;
    btScalar length = (to - from).length();
    Fill(hit, *c, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * length);
    m_collisionObject = &o;
    found = true;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    nearest = hit;
    nearestVisit = visit;
    return r.m_hitFraction;
  }

  const QueryFilter& filter;
  btVector3 from, to;
  bool all;
  bool found = false;
  RaycastHit nearest;             // without `all`
  std::vector<RaycastHit> hits;  // with `all`
  int visit = 0;                 // the object under test, counted in the broadphase's order
  int nearestVisit = -1;         // the object of `nearest`
};

// Whether `test` holds for any collider of the object (each child of a body's compound).
template <class Test>
bool AnyColliderOf(const btCollisionObject& o, Test&& test) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (KindOf(o) != ObjectKind::Body || !shape || !shape->isCompound()) {
    const Collider* c = ColliderOf(o, -1);
    return c && test(*c);
  }
  const auto& compound = static_cast<const btCompoundShape&>(*shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (const Collider* c = ColliderOfShape(compound.getChildShape(i)); c && test(*c)) return true;
  return false;
}

// Whether any collider of the object passes the filter: a shape test against an
// object whose every hit would be dropped (the caller's own hit boxes, say) is waste.
bool AcceptsAnyCollider(const QueryFilter& filter, const btCollisionObject& o) {
  return filter.AcceptsObject(o) && AnyColliderOf(o, [&](const Collider& c) { return filter.Accepts(c); });
}

bool Under(const Collider& c, const Transform& root) {
  const Transform& t = c.GetTransform();
  return &t == &root || t.IsChildOf(root);
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryFilter& f, const btVector3& dir, btScalar length, bool startHits)
      : filter(f), dir(dir), length(length), startHits(startHits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return AcceptsAnyCollider(filter, *static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject& o = *r.m_hitCollisionObject;
    Collider* c = ColliderOf(o, CompoundChild(o, r.m_localShapeInfo));
    if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
    btVector3 n = WorldNormal(o, r.m_hitNormalLocal, normalInWorldSpace);
    if (n.dot(dir) >= 0) return m_closestHitFraction;  // moving away from it
    if (r.m_hitFraction <= 0 && !startHits) return m_closestHitFraction;
    if (found && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // Bullet reports the contact point in world space despite the member's name.
    Fill(hit, *c, r.m_hitPointLocal, n, r.m_hitFraction * length);
    m_closestHitFraction = r.m_hitFraction;
    found = true;
    return r.m_hitFraction;
  }

  const QueryFilter& filter;
  btVector3 dir;
  btScalar length;
  bool startHits;
  bool found = false;
  RaycastHit hit;
};

// Walks the broadphase along a ray. Boxes, spheres and capsules (static shapes and hit
// boxes) get exact tests; everything else goes through Bullet's own ray test.
struct RayWalker : btBroadphaseRayCallback {
  RayWalker(const btVector3& from, const btVector3& to, RayCallback& cb)
      : from(from), to(to), fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to), cb(cb) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction <= 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    ++cb.visit;
    if (later && laterCount < kLater &&
        !AnyColliderOf(*o, [&](const Collider& c) { return !Under(c, *later); })) {
      laterObjects[laterCount] = o;
      laterVisits[laterCount++] = cb.visit;
      return true;
    }
    Test(*o);
    return true;
  }

  void Test(btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (Exact(o, *shape, o.getWorldTransform(), nullptr) || Compound(o, *shape)) return;
    // Bullet's own test is dear: spare it what could only miss or be dropped.
    if (!AcceptsAnyCollider(cb.filter, o) || PassesBoxesBy(o, *shape)) return;
    btCollisionWorld::rayTestSingle(fromT, toT, &o, shape, o.getWorldTransform(), cb);
  }

  // Tests the objects put off, after everything else.
  // Tests the objects put off, after everything else, as if in their turn: one met
  // before the nearest hit so far wins a tie with it.
  void TestLater() {
    for (int i = 0; i < laterCount && cb.m_closestHitFraction > 0; ++i) {
      const btScalar closest = cb.m_closestHitFraction;
      if (laterVisits[i] < cb.nearestVisit) cb.m_closestHitFraction = std::nextafter(closest, btScalar(2));
      cb.visit = laterVisits[i];
      Test(*laterObjects[i]);
      if (cb.m_closestHitFraction > closest) cb.m_closestHitFraction = closest;  // nothing nearer
    }
  }

  // Whether a compound of boxes lies wholly off the segment, or beyond a nearer hit,
  // with room to spare: Bullet's test reports a hit within a far smaller tolerance of
  // the surface, so it could find nothing there either.
  bool PassesBoxesBy(const btCollisionObject& o, const btCollisionShape& shape) const {
    constexpr btScalar kSlack = 0.01;
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape& child = *compound.getChildShape(i);
      if (child.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
      const btTransform t = o.getWorldTransform() * compound.getChildTransform(i);
      const btVector3 half = static_cast<const btBoxShape&>(child).getHalfExtentsWithMargin();
      btScalar enter = 0;
      int axis = -1;
      if (EnterBox(t.invXform(from), t.getBasis().transpose() * (to - from), half + btVector3(kSlack, kSlack, kSlack),
                   enter, axis) &&
          enter < cb.m_closestHitFraction)
        return false;
    }
    return true;
  }

  // Rounded shapes only: Bullet's own test of a compound's box child rounds its edges by
  // the margin, and hits on those edges are what bodies have always been hit by.
  static bool RoundChild(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
  }

  // The shape posed at `t`; false if it has no exact test. `part` names a compound's child.
  bool Exact(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& t,
             btCollisionWorld::LocalShapeInfo* part) {
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: Box(o, static_cast<const btBoxShape&>(shape), t, part); return true;
      case SPHERE_SHAPE_PROXYTYPE: Sphere(o, static_cast<const btSphereShape&>(shape), t, part); return true;
      case CAPSULE_SHAPE_PROXYTYPE: Capsule(o, static_cast<const btCapsuleShape&>(shape), t, part); return true;
      default: return false;
    }
  }

  // A compound of spheres and capsules (hit boxes), child by child, reported
  // as Bullet reports a compound's child; false leaves it to Bullet.
  bool Compound(const btCollisionObject& o, const btCollisionShape& shape) {
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!RoundChild(*compound.getChildShape(i))) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      btCollisionWorld::LocalShapeInfo part;
      part.m_shapePart = -1;
      part.m_triangleIndex = i;
      Exact(o, *compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i), &part);
    }
    return true;
  }

  // Where the segment first enters the ball at `center` (local to `o`), as a fraction;
  // false if it misses. `origin` and `dir` are the segment in the same space.
  static bool EnterBall(const btVector3& origin, const btVector3& dir, const btVector3& center, btScalar radius,
                        btScalar& enter) {
    const btVector3 m = origin - center;
    const btScalar a = dir.length2(), b = m.dot(dir), c = m.length2() - radius * radius;
    const btScalar disc = b * b - a * c;
    if (a <= 0 || disc < 0) return false;
    enter = (-b - std::sqrt(disc)) / a;
    return true;
  }

  void Report(const btCollisionObject& o, const btTransform& t, btCollisionWorld::LocalShapeInfo* part,
              btScalar enter, const btVector3& localNormal) {
    if (enter <= 0 || enter > 1 || enter >= cb.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult r(&o, part, t.getBasis() * localNormal, enter);
    cb.addSingleResult(r, true);
  }

  void Sphere(const btCollisionObject& o, const btSphereShape& sphere, const btTransform& t,
              btCollisionWorld::LocalShapeInfo* part) {
    const btVector3 origin = t.invXform(from), dir = t.getBasis().transpose() * (to - from);
    const btScalar radius = sphere.getRadius();
    btScalar enter = 0;
    if (origin.length2() <= radius * radius || !EnterBall(origin, dir, btVector3(0, 0, 0), radius, enter)) return;
    Report(o, t, part, enter, origin + dir * enter);
  }

  // The union of a cylinder and the two balls that cap it; a segment starting inside
  // reports nothing, as for every shape.
  void Capsule(const btCollisionObject& o, const btCapsuleShape& capsule, const btTransform& t,
               btCollisionWorld::LocalShapeInfo* part) {
    const btVector3 origin = t.invXform(from), dir = t.getBasis().transpose() * (to - from);
    const int up = capsule.getUpAxis();
    const btScalar radius = capsule.getRadius(), half = capsule.getHalfHeight();
    btVector3 axis(0, 0, 0);
    axis[up] = 1;
    const btScalar along = btClamped(origin[up], -half, half);
    if ((origin - axis * along).length2() <= radius * radius) return;

    btScalar best = 2;
    btVector3 normal(0, 0, 0);
    // The side: the infinite cylinder, where the entry lies between the caps.
    btVector3 m = origin, d = dir;
    m[up] = 0;
    d[up] = 0;
    const btScalar a = d.length2(), b = m.dot(d), c = m.length2() - radius * radius;
    if (a > 0 && b * b - a * c >= 0) {
      const btScalar enter = (-b - std::sqrt(b * b - a * c)) / a;
      const btVector3 p = origin + dir * enter;
      if (std::abs(p[up]) <= half) {
        best = enter;
        normal = p;
        normal[up] = 0;
      }
    }
    for (btScalar side : {half, -half}) {
      btScalar enter = 0;
      if (EnterBall(origin, dir, axis * side, radius, enter) && enter < best) {
        best = enter;
        normal = origin + dir * enter - axis * side;
      }
    }
    if (best <= 1) Report(o, t, part, best, normal);
  }

  // Where the segment (`origin` + `dir` in the box's own space) enters a box of half
  // extents `half`, as a fraction; false if it misses. `axis` is the face's axis, or -1
  // when the segment starts inside.
  static bool EnterBox(const btVector3& origin, const btVector3& dir, const btVector3& half, btScalar& enter,
                       int& axis) {
    btScalar leave = 1;
    enter = 0;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(dir[i]) < 1e-12) {
        if (std::abs(origin[i]) > half[i]) return false;
        continue;
      }
      btScalar t1 = (-half[i] - origin[i]) / dir[i], t2 = (half[i] - origin[i]) / dir[i];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > enter) {
        enter = t1;
        axis = i;
      }
      leave = std::min(leave, t2);
      if (enter > leave) return false;
    }
    return true;
  }

  void Box(const btCollisionObject& o, const btBoxShape& box, const btTransform& t,
           btCollisionWorld::LocalShapeInfo* part) {
    btVector3 dir = t.getBasis().transpose() * (to - from);
    btScalar enter = 0;
    int axis = -1;
    if (!EnterBox(t.invXform(from), dir, box.getHalfExtentsWithMargin(), enter, axis)) return;
    if (axis < 0 || enter >= cb.m_closestHitFraction) return;  // starts inside, or beyond a nearer hit
    btVector3 n(0, 0, 0);
    n[axis] = dir[axis] > 0 ? -1 : 1;
    btCollisionWorld::LocalRayResult r(&o, part, t.getBasis() * n, enter);
    cb.addSingleResult(r, true);
  }

  btVector3 from, to;
  btTransform fromT, toT;
  RayCallback& cb;
  // Objects wholly under this transform are put off until TestLater.
  const Transform* later = nullptr;
  static constexpr int kLater = 32;
  btCollisionObject* laterObjects[kLater];
  int laterVisits[kLater];
  int laterCount = 0;
};

const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (const Collider* c = ColliderOfShape(w->getCollisionShape())) return c;
  return nullptr;
}

struct ContactCallback : btCollisionWorld::ContactResultCallback {
  ContactCallback(const QueryFilter& f, const btCollisionObject& probe) : filter(f), probe(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    bool probeFirst = w0->getCollisionObject() == &probe;
    const Collider* c = ColliderOfWrapper(probeFirst ? w1 : w0);
    if (!c || !filter.Accepts(*c)) return 0;
    if (cp.getDistance() > kOverlapSlop) return 0;
    // The normal points from the second object to the first.
    btVector3 out = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    found.push_back({bt::ToVec(out * std::max<btScalar>(0, -cp.getDistance())), const_cast<Collider*>(c)});
    return 0;
  }

  static constexpr btScalar kOverlapSlop = 1e-4;
  const QueryFilter& filter;
  const btCollisionObject& probe;
  std::vector<Penetration> found;
};

}  // namespace

bool RayClosest(PhysicsWorld& world, const Vector3& from, const Vector3& to, const QueryFilter& filter,
                RaycastHit& hit) {
  btVector3 a = bt::ToBt(from), b = bt::ToBt(to);
  if ((b - a).length2() <= 0) return false;
  RayCallback cb(filter, a, b, false);
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  RayWalker walker(a, b, cb);
  world.Dynamics().getBroadphase()->rayTest(a, b, walker);
  if (!cb.found) return false;
  hit = cb.nearest;
  return true;
}

bool RayReaches(PhysicsWorld& world, const Vector3& from, const Vector3& to, const QueryFilter& filter,
                const Transform& target) {
  btVector3 a = bt::ToBt(from), b = bt::ToBt(to);
  if ((b - a).length2() <= 0) return true;
  RayCallback cb(filter, a, b, false);
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  RayWalker walker(a, b, cb);
  walker.later = &target;
  world.Dynamics().getBroadphase()->rayTest(a, b, walker);
  // Nothing else on the line, or the target itself first: the target's own shapes
  // could change nothing. Otherwise they may still lie before what was met.
  auto onTarget = [&] {
    const Collider* c = cb.nearest.collider.Get();
    return !cb.found || !c || Under(*c, target);
  };
  if (onTarget()) return true;
  walker.TestLater();
  return onTarget();
}

std::vector<RaycastHit> RayAll(PhysicsWorld& world, const Vector3& from, const Vector3& to, const QueryFilter& filter) {
  btVector3 a = bt::ToBt(from), b = bt::ToBt(to);
  if ((b - a).length2() <= 0) return {};
  RayCallback cb(filter, a, b, true);
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  RayWalker walker(a, b, cb);
  world.Dynamics().getBroadphase()->rayTest(a, b, walker);
  // A mesh or compound reports several faces: keep each collider's nearest.
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  std::vector<RaycastHit> out;
  std::unordered_set<const Collider*> seen;
  for (const RaycastHit& h : cb.hits)
    if (seen.insert(h.collider.Get()).second) out.push_back(h);
  return out;
}

bool SweepClosest(PhysicsWorld& world, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                  float length, const QueryFilter& filter, bool startHits, RaycastHit& hit) {
  btVector3 dir = to.getOrigin() - from.getOrigin();
  if (dir.length2() <= 0 || length <= 0) return false;
  SweepCallback cb(filter, dir, length, startHits);
  world.Dynamics().convexSweepTest(&shape, from, to, cb);
  if (!cb.found) return false;
  hit = cb.hit;
  return true;
}

std::vector<Penetration> Penetrations(PhysicsWorld& world, const btCollisionObject& probe, const QueryFilter& filter) {
  ContactCallback cb(filter, probe);
  world.Dynamics().contactTest(const_cast<btCollisionObject*>(&probe), cb);
  return std::move(cb.found);
}

std::vector<Collider*> Overlapping(PhysicsWorld& world, const btCollisionObject& probe, const QueryFilter& filter) {
  std::vector<Collider*> out;
  std::unordered_set<const Collider*> seen;
  for (const Penetration& p : Penetrations(world, probe, filter))
    if (seen.insert(p.collider).second) out.push_back(p.collider);
  return out;
}

}  // namespace engine

/*
 * Answers scene queries and changes world settings by forwarding to the current engine's
 * PhysicsWorld; nothing is stored here. Rays and swept shapes first pass Aim, which settles a unit
 * direction and a bounded reach, then carry their mask and trigger choice in a QueryFilter to
 * helpers that search the world. Query shapes live on the stack for one call. Changed ignore rules
 * go into the world's matrix and are then announced, so that pairs Bullet already holds are judged
 * again.
 */
#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collider.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/worldquery.h"

namespace engine {
namespace {

PhysicsWorld& World() { return Engine::Current().Service<PhysicsWorld>(); }

// Only Collide lets triggers through, so UseGlobal skips them. The cast keeps the mask's bits:
// kAllLayers (-1) becomes 0xFFFFFFFF.
QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
  QueryFilter f;
  f.layerMask = static_cast<uint32_t>(layerMask);
  f.hitTriggers = triggers == QueryTriggerInteraction::Collide;
  return f;
}

// The default Infinity becomes 100000, which keeps the end points finite; a negative distance
// becomes 0, which Aim rejects.
float Reach(float maxDistance) { return std::clamp(maxDistance, 0.0f, Physics::kMaxQueryDistance); }

// A unit direction and a positive reach, or false when the cast goes nowhere.
bool Aim(const Vector3& direction, float maxDistance, Vector3& dir, float& reach) {
  dir = Vec3::Normalize(direction);
  reach = Reach(maxDistance);
  return dir != Vector3(0.0f) && reach > 0.0f;
}

// Both poses share one rotation, so the shape slides without turning. When Aim fails, hit is left
// untouched.
bool Sweep(const btConvexShape& shape, const Quaternion& rotation, const Vector3& centre, const Vector3& direction,
           RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir;
  float reach;
  if (!Aim(direction, maxDistance, dir, reach)) return false;
  btTransform from = bt::Pose(centre, rotation), to = bt::Pose(centre + dir * reach, rotation);
  return SweepClosest(World(), shape, from, to, reach, Filter(layerMask, triggers), false, hit);
}

}  // namespace

Vector3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld& w = World();
  w.Matrix().IgnoreLayers(layer1, layer2, ignore);
  // The matrix alone would not reach contacts already made, so this clears the pairs of the
  // world's colliders and wakes its bodies. The cost grows with the whole world.
  w.RulesChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return World().Matrix().LayersIgnored(layer1, layer2); }

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld& w = World();
  w.Matrix().IgnorePair(a.ColliderId(), b.ColliderId(), ignore);
  // Only these two colliders have their pairs cleared and their bodies woken.
  w.PairRulesChanged(a, b);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  return World().Matrix().PairIgnored(a.ColliderId(), b.ColliderId());
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir;
  float reach;
  if (!Aim(direction, maxDistance, dir, reach)) return false;
  return RayClosest(World(), origin, origin + dir * reach, Filter(layerMask, triggers), hitInfo);
}

bool Physics::RaycastOutside(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                             int layerMask, const Transform* ignored) {
  Vector3 dir;
  float reach;
  if (!Aim(direction, maxDistance, dir, reach)) return false;
  QueryFilter filter = Filter(layerMask, QueryTriggerInteraction::UseGlobal);
  filter.ignoreHierarchy = ignored;
  return RayClosest(World(), origin, origin + dir * reach, filter, hitInfo);
}

bool Physics::RaycastReaches(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             const Transform* ignored, const Transform& target) {
  Vector3 dir;
  float reach;
  // A cast that goes nowhere meets nothing, so the target counts as reached, where the other
  // queries report no hit.
  if (!Aim(direction, maxDistance, dir, reach)) return true;
  QueryFilter filter = Filter(layerMask, QueryTriggerInteraction::UseGlobal);
  filter.ignoreHierarchy = ignored;
  return RayReaches(World(), origin, origin + dir * reach, filter, target);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir;
  float reach;
  if (!Aim(direction, maxDistance, dir, reach)) return {};
  return RayAll(World(), origin, origin + dir * reach, Filter(layerMask, triggers));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
  // Aim normalises the direction, so the length travels separately: (0,0,0) to (0,0,5) casts along
  // (0,0,1) for 5. Equal points give distance 0 and no hit.
  return Raycast(start, end - start, hitInfo, Vec3::Distance(start, end), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // The negated test catches NaN as well as zero and negative radii; each falls back to a plain
  // ray.
  if (!(radius > 0.0f)) return Raycast(origin, direction, hitInfo, maxDistance, layerMask, triggers);
  btSphereShape sphere(radius);
  return Sweep(sphere, Quat::Identity(), origin, direction, hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Vector3 axis = point2 - point1;
  float length = Vec3::Magnitude(axis);
  // Nearly equal points leave no usable axis to divide by below, so the capsule becomes a sphere,
  // or a ray when the radius is not positive.
  if (length < 1e-5f) return SphereCast(point1, radius, direction, hitInfo, maxDistance, layerMask, triggers);
  // A segment without thickness must still sweep its whole length, so it gets a tiny radius
  // instead of becoming a ray.
  if (!(radius > 0.0f)) radius = 1e-4f;
  // Bullet's capsule is centred on its origin, and its height is the distance between the end
  // spheres' centres. Points (0,0,0) and (2,0,0) give height 2, centre (1,0,0) and a turn from up
  // to +x.
  btCapsuleShape capsule(radius, length);  // along its y axis
  Quaternion rotation = Quat::FromToRotation(Vec3::Up(), axis / length);
  return Sweep(capsule, rotation, (point1 + point2) * 0.5f, direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  if (!(radius > 0.0f)) return {};
  btSphereShape sphere(radius);
  // The probe is never added to the world. The sphere is declared before it and so outlives the
  // pointer it holds.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(bt::Pose(position, Quat::Identity()));
  return Overlapping(World(), probe, Filter(layerMask, triggers));
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace engine

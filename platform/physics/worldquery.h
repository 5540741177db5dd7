#pragma once
// Ray casts, shape sweeps and overlaps against a physics world, with the filters
// every caller needs (layer masks, triggers, skipping oneself).
#include <cstdint>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/physics/raycasthit.h"

class btCollisionObject;
class btConvexShape;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

struct QueryFilter {
  uint32_t layerMask = 0xFFFFFFFFu;
  bool hitTriggers = false;
  const btCollisionObject* skipObject = nullptr;  // the caller's own object
  const Rigidbody* skipBody = nullptr;            // everything of the caller's own body
  const Collider* asCollider = nullptr;           // only what this collider may touch
  const Transform* ignoreHierarchy = nullptr;     // nothing of this object or below it

  bool Accepts(const Collider& c) const;
  bool AcceptsObject(const btCollisionObject& o) const;
};

// A ray never reports a collider it starts inside.
bool RayClosest(PhysicsWorld& world, const Vector3& from, const Vector3& to, const QueryFilter& filter,
                RaycastHit& hit);
// Whether the nearest hit lies on `target` or below it, or there is none; the same
// answer as RayClosest's, but the target's own shapes are tested only when something
// else lies on the line.
bool RayReaches(PhysicsWorld& world, const Vector3& from, const Vector3& to, const QueryFilter& filter,
                const Transform& target);
// One hit per collider (its nearest), sorted by distance.
std::vector<RaycastHit> RayAll(PhysicsWorld& world, const Vector3& from, const Vector3& to, const QueryFilter& filter);
// Sweeps a convex shape over `length` metres; hit.distance is along the sweep. Shapes
// touched at the start are reported only with startHits (and then only when the
// sweep moves into them).
bool SweepClosest(PhysicsWorld& world, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                  float length, const QueryFilter& filter, bool startHits, RaycastHit& hit);
// Colliders overlapping the probe's shape where the probe stands.
std::vector<Collider*> Overlapping(PhysicsWorld& world, const btCollisionObject& probe, const QueryFilter& filter);

struct Penetration {
  Vector3 push{0.0f};  // moves the probe out along the contact normal
  Collider* collider = nullptr;
};
// How deep the probe sits in each collider it overlaps.
std::vector<Penetration> Penetrations(PhysicsWorld& world, const btCollisionObject& probe, const QueryFilter& filter);

}  // namespace engine

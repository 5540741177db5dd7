#pragma once
// Scene queries and world settings, on the current engine's physics world. Queries
// honour layer masks (by default every layer but "Ignore Raycast") and skip triggers
// unless QueryTriggerInteraction::Collide is passed. They see transforms moved by
// code after the next physics step, or after SyncTransforms().
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/mathf.h"
#include "platform/physics/raycasthit.h"

namespace engine {

class Collider;
class Transform;

class Physics {
 public:
  static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycast);
  static constexpr int kIgnoreRaycastLayer = 1 << LayerMask::kIgnoreRaycast;
  static constexpr int kAllLayers = ~0;

  static Vector3 Gravity();
  static void SetGravity(const Vector3& g);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  static void SyncTransforms();

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider, nearest first.
  // The nearest hit on anything outside `ignored`'s hierarchy (the caster's own body
  // parts, say); with no `ignored`, the nearest hit.
  static bool RaycastOutside(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                             int layerMask, const Transform* ignored);
  // Whether RaycastOutside would hit nothing, or something of `target`'s hierarchy;
  // the target's own colliders are tested only when something else lies on the line.
  static bool RaycastReaches(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             const Transform* ignored, const Transform& target);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                       int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Casts skip colliders the shape already overlaps where it starts.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // point1 and point2 are the centres of the capsule's end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                          int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Queries reach at most this far (metres), whatever maxDistance says.
  static constexpr float kMaxQueryDistance = 100000.0f;
};

}  // namespace engine

#pragma once
// Class-wide scene-graph, physics and sound chores shared by every kit package.
// "Under t" means t and all its descendants, depth first in child order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"

namespace engine {
class AudioSource;
class Collider;
class Material;
class MeshFilter;
class Renderer;
class WheelCollider;
struct AudioClip;
}  // namespace engine

namespace QVX::Generic {
class GenericMainCharacter;
class GenericVehicleController;
}  // namespace QVX::Generic

namespace QVX::Basics {

class BasicFunctions {
 public:
  // ---- scene graph ----
  static engine::Transform* GetTransformInChildsByName(engine::Transform* t, std::string_view name);
  static engine::GameObject* GetGameObjectInChildsByName(engine::Transform* t, std::string_view name);
  static engine::GameObject* CreateContainerIfNotExists(const std::string& name);
  static bool GetIsMainCharacter(std::string_view name);
  static QVX::Generic::GenericMainCharacter* GetParentGenericMainCharacter(engine::Transform* t);
  static QVX::Generic::GenericVehicleController* GetParentGenericVehicleController(engine::Transform* t);
  static engine::Vector3 GetCentroid(const std::vector<engine::Transform*>& list);
  // Moves `pivot` to the centroid of `points` (its children) while they stay where they
  // are in the world; nothing when there are no points or the centroid is `lastCentroid`.
  static void MovePivotToCentroid(engine::Transform& pivot, const std::vector<engine::Transform*>& points,
                                  engine::Vector3& lastCentroid);
  static float GetAngleBetweenTwoVector(const engine::Vector3& a, const engine::Vector3& b);
  static std::string GetStringNormalizedCounterForMiles(int n);

  // ---- layers and physics ----
  static void SetIgnoreRaycastLayer(engine::GameObject* object);
  static void SetIgnoreRaycastLayerForAllChildBoxCollidersInside(engine::Transform* t);
  static void DeactivateChildsRigidBody(engine::Transform* t);  // ragdoll off
  static void ActivateChildsRigidBody(engine::Transform* t);    // ragdoll on
  static void StopChildsRigidBody(engine::Transform* t);
  static void AddExtraVelocityToAllChilds(engine::Transform* t, const engine::Vector3& v);
  // Shot impulse: the first free body within r of p on each branch flies along the shot.
  static void SetVelocityToAllChildsInRadiusOfPosition(engine::Transform* src, const engine::Vector3& o,
                                                       const engine::Vector3& p, float speed, float r);
  // Blast impulse: the first free body on each branch (within r of p when the check is
  // on) flies away from o.
  static void SetVelocityToAllChildsInRadiusOfPosition(engine::Transform* src, const engine::Vector3& o,
                                                       const engine::Vector3& p, float speed, float r,
                                                       bool radiusCheck);
  static void SetVelocityToAllChildsInRadiusOfScale(engine::Transform* src, const engine::Vector3& o,
                                                    const engine::Vector3& p, float speed, float r);
  static void IgnoreCollisions(engine::Collider* a, engine::Collider* b);
  static void IgnoreCollisionsWith(engine::Transform* src, engine::Collider* toIgnore, bool state);
  static void DestroyAllChildsCollidersThatNotAreTriggers(engine::Transform* t);

  // ---- rendering ----
  static void DisableReceiveShadowsForAllInside(engine::Transform* t);
  static void DisableCastShadowsForAllInside(engine::Transform* t);
  static void GetAllChildRenderers(engine::Transform* t, std::vector<engine::Renderer*>& list);
  static engine::Material* GetMainMaterial(engine::Transform* t);
  static float GetAspectRatio();
  // Debug aid for the car AI: a capsule (made on first use into `shape`, render state
  // only) covering the cast from the segment p1-p2 along direction for distance.
  static void RenderVolume(engine::Handle<engine::GameObject>& shape, const engine::Vector3& p1,
                           const engine::Vector3& p2, float radius, const engine::Vector3& direction, float distance);
  static void GetMeshFilterChildListInATransform(engine::Transform* t, std::vector<engine::MeshFilter*>& list);
  static engine::MeshFilter* GetFirstMeshFilterInChilds(engine::Transform* t);
  // Nearest to b's position among a's mesh vertices (scaled, not rotated) or triangle
  // centres (neither scaled nor rotated); the kit's far position without a mesh.
  static engine::Vector3 GetNearVertexPosition(engine::GameObject* a, engine::GameObject* b);
  static engine::Vector3 GetNearFacePoint(engine::GameObject* a, engine::GameObject* b);

  // ---- sound ----
  static void PlaySound(engine::AudioSource* source, const engine::AudioClip* clip, float volume);
  static void StopSound(engine::AudioSource* source);

  // ---- scene authoring ----
  static void CopyTransformsRecurse(engine::Transform* src, engine::Transform* dst);
  static void DeleteAllChilds(engine::Transform* t);
  static engine::GameObject* FindChildWithName(engine::GameObject* object, std::string_view name);
  static engine::GameObject* GetSnapNearObject(engine::GameObject* go, float radius);
  static engine::WheelCollider* GetParentWheelCollider(engine::Transform* t);
  static std::string GetFormatedDateTime();
  static engine::Vector3 SphericalToCartesian(float radius, float polar, float elevation);
};

}  // namespace QVX::Basics

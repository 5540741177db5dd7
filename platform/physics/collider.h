#pragma once
// Colliders: the shapes objects collide with. A collider on an object with a rigid
// body, or on a descendant of one, moves with that body (the body's colliders form
// one compound); otherwise it is static. The object's layer decides what it meets.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"
#include "platform/physics/physicmaterial.h"

class btCollisionObject;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderShape;
struct StaticGeometry;

class Collider : public Component, private Transform::Watcher {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  const PhysicMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material) { material_ = material; }
  // The body this collider moves with; null when static.
  Rigidbody* AttachedRigidbody() const { return body_; }
  // World-space box around the shape; empty while the collider is not in the world.
  Bounds GetBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by the physics service ----
  uint64_t ColliderId() const { return id_; }
  PhysicsWorld* World() const { return world_; }
  // The shape at a lossy scale; a collider on a body must be convex. Null when
  // there is nothing to collide with.
  virtual std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const = 0;
  // World-space triangles, outward winding.
  virtual void AppendTriangles(StaticGeometry& out) const = 0;
  // Planes and height fields only exist as static ground.
  virtual bool CanJoinBody() const { return true; }
  // Whether BuildShape depends on onBody.
  virtual bool ShapeDependsOnBody() const { return false; }
  virtual bool IsController() const { return false; }

  void Place();     // joins the world: into its body's compound, or as an object of its own
  void Unplace();   // leaves it (the contact pairs stay: a rebuilt shape keeps touching)
  void SyncPose();  // follows its transform, scale and layer
  const ColliderShape* Shape() const { return shape_.get(); }
  btCollisionObject* OwnObject() const { return own_.get(); }
  // The Bullet object that carries it: its own, or its body's.
  btCollisionObject* BulletObject() const;
  // The shape's frame relative to the unscaled frame of the body's transform.
  btTransform PoseInBody(const Rigidbody& body) const;

 protected:
  Collider();
  // Shape parameters changed: rebuilds the shape if it is in the world.
  void ShapeChanged();
  // The transform's lossy scale, each axis made positive.
  Vector3 AbsScale() const;
  // Puts the own object's shape at a position (upright) without moving the transform.
  void PoseOwnObject(const Vector3& position);
  // Puts the own object where the transform is now.
  void RefreshPose();

 private:
  friend class PhysicsWorld;  // its visit list
  void TransformTouched() override;
  void EnsureShape(bool onBody);
  void CreateOwnObject();
  btTransform WorldShapePose() const;
  Matrix4x4 ChainToBody() const;

  uint64_t id_;
  bool isTrigger_ = false;
  PhysicMaterial material_;

  PhysicsWorld* world_ = nullptr;  // set while enabled
  Rigidbody* body_ = nullptr;
  bool placed_ = false;
  std::unique_ptr<ColliderShape> shape_;
  std::unique_ptr<btCollisionObject> own_;
  Vector3 builtScale_{1.0f};
  bool builtOnBody_ = false;
  int layer_ = -1;
  uint64_t syncedWrite_ = 0;  // the transform's last write seen by the sync
  Vector3 lastPos_{0.0f};  // transform pose last synced into own_
  Quaternion lastRot_{1, 0, 0, 0};
  Matrix4x4 lastChain_{1.0f};              // local transforms up to the body's object
  const Transform* lastParent_ = nullptr;  // a new parent or root may bring a new body
  const Transform* lastRoot_ = nullptr;
  bool queued_ = false;    // in the service's visit list
  size_t queuePlace_ = 0;  // in the visit list, while queued
  int worldPlace_ = -1;    // in the service's list of colliders
};

}  // namespace engine

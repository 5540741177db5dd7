#pragma once
// Rigid bodies: mass, velocity and forces for an object and the colliders under it.
// The transform and the body stay in step: a transform moved by code teleports the
// body (a kinematic body follows it smoothly), and each physics step writes the
// simulated pose back into the transform.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, over the step
  Acceleration,    // metres per second squared, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component, private Transform::Watcher {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);  // kept above zero
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  // In the body's local axes, from its transform's origin. Computed from the
  // colliders until set.
  Vector3 CenterOfMass() const { return com_; }
  void SetCenterOfMass(const Vector3& local);
  Vector3 WorldCenterOfMass() const;
  // Diagonal, in the body's local axes. Computed from the colliders until set.
  Vector3 InertiaTensor() const { return inertia_; }
  void SetInertiaTensor(const Vector3& inertia);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // The body's pose; setting it teleports the body and its transform.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  // Moves the body there during the next physics step (a kinematic body carries what
  // it pushes along).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes away from position with a force that falls off linearly to zero at radius
  // (no fall-off when radius is 0); the push's direction is taken from a centre
  // upwardsModifier below position, which lifts what it throws.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  // ---- used by the physics service ----
  PhysicsWorld* World() const { return world_; }
  btRigidBody* BulletBody() const { return body_.get(); }
  void CreateBullet(PhysicsWorld& world);
  void DestroyBullet();
  void AddShape(Collider& c);
  void RemoveShape(Collider& c);
  void AddTrigger(Collider& c);
  void RemoveTrigger(Collider& c);
  void ChildMoved(Collider& c);
  // Colliders moving with this body: compound members, then triggers.
  std::vector<Collider*> AttachedColliders() const;
  void SyncFromTransform(float dt);  // before a step
  void WriteBack();                  // after a step
  Vector3 PreStepVelocity() const { return preStepVelocity_; }
  // Where the centre of mass sits in the transform's unscaled frame.
  btTransform ComFrame() const;
  int Depth() const;
  // Whether the sync must visit it next step too: it moves, or is awake and may rest.
  bool NeedsVisits() const;

 private:
  friend class PhysicsWorld;  // its visit list
  void TransformTouched() override;
  void Queue();
  struct Motion;
  void RebuildShape();  // leaves the world and comes back with the new shape
  // The compound of its colliders, its centre of mass and inertia, its pose from the
  // transform.
  void ComposeShape();
  void SwitchKind();  // kinematic or moving, in place
  void ComputeAutoInertia(const std::vector<btTransform>& locals);
  void ApplyMassProps();
  void ApplyGravity();
  void ApplyFlags();
  void ApplyDamping(float dt);
  void PoseWritten();  // the transform was set through the body: move the body with it
  void Teleport(const Vector3& p, const Quaternion& q);
  void Follow(const btTransform& pose);  // a kinematic body's next pose
  void Wake();
  btTransform ObjectPose() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool comAuto_ = true;
  Vector3 com_{0.0f};
  bool inertiaAuto_ = true;
  Vector3 inertia_{1.0f};
  Vector3 velocity_{0.0f};  // kept while the body is out of the world
  Vector3 angularVelocity_{0.0f};

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<Motion> motion_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btEmptyShape> empty_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> shapes_;  // compound children, in order
  std::vector<Collider*> triggers_;
  Vector3 lastPos_{0.0f};  // transform pose last synced
  Quaternion lastRot_{1, 0, 0, 0};
  bool hasMove_ = false, hasTurn_ = false;
  Vector3 movePos_{0.0f};
  Quaternion moveRot_{1, 0, 0, 0};
  uint64_t syncedWrite_ = 0;  // the transform's last write seen by the sync
  float restingFor_ = 0.0f;   // a kinematic body's time unplaced, while awake
  bool activeBefore_ = false;
  Vector3 preStepVelocity_{0.0f};
  float dampedDt_ = -1.0f;
  bool queued_ = false;  // in the service's visit list
  int syncDepth_ = 0;    // its depth when it joined the world: the sync visits parents first
};

}  // namespace engine

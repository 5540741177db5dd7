#pragma once
// The physics service: one Bullet world per engine, created on first use. Each
// physics step (after every FixedUpdate of the step) it syncs moved transforms into
// the bodies, runs wheels, steps the world once by the fixed step, writes simulated
// poses back to transforms, then delivers the contact and trigger callbacks it
// collected. Components join it in OnEnable and leave it in OnDisable.
#include <memory>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/service.h"
#include "platform/physics/collisionmatrix.h"

class btCollisionObject;
class btRigidBody;
class btDiscreteDynamicsWorld;

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class WheelCollider;
class Joint;
class ContactTracker;

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnPhysicsStep(float fixedDt) override;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  CollisionMatrix& Matrix() { return matrix_; }
  const CollisionMatrix& Matrix() const { return matrix_; }
  // Whether two colliders may touch under the layer matrix and the ignore pairs.
  bool PairAllowed(const Collider& a, const Collider& b) const;
  // The matrix or the ignore pairs changed: cached contacts are dropped so the new
  // rules hold from the next step.
  void RulesChanged();
  // Only these two colliders' rule changed: only their cached contacts go, and only
  // their bodies wake.
  void PairRulesChanged(Collider& a, Collider& b);
  // Pushes transforms moved by code into the world now (queries otherwise see them
  // after the next step).
  void SyncTransforms(float dt = 0.0f);
  // Components the next sync visits; the rest of a large scene is left alone. A body
  // is queued while it moves, is awake or was touched; a collider when its transform
  // or layer changed or its body was visited.
  void Queue(Rigidbody& b);
  void Queue(Collider& c);
  uint64_t StepCount() const { return steps_; }

  // ---- membership, from the components ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // Drops the collider's pairs without an Exit, once its objects have left the world.
  void ForgetContacts(const Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void DetachJoints(const Rigidbody& b);
  // The nearest enabled body at or above the collider's object.
  Rigidbody* FindBodyFor(const Collider& c) const;
  int WheelCountOn(const Rigidbody& b) const;

  // ---- Bullet objects, from the components ----
  btDiscreteDynamicsWorld& Dynamics();
  void AddObject(btCollisionObject& o);
  void RemoveObject(btCollisionObject& o);
  void AddRigidBody(btRigidBody& b);
  void RemoveRigidBody(btRigidBody& b);
  // Its mass or kind changed: in or out of the world, and in Bullet's list of the
  // bodies it moves, as a body added now would be; its pairs stay.
  void RefileBody(btRigidBody& b);
  void UpdateObject(btCollisionObject& o);      // after a pose or shape change
  void CleanPairs(btCollisionObject& o);        // drops its cached contacts
  void WakeAround(const btCollisionObject& o);  // wakes sleeping bodies touching its bounds

 private:
  struct Parts;
  std::unique_ptr<Parts> bt_;
  std::unique_ptr<ContactTracker> contacts_;
  CollisionMatrix matrix_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> bodyQueue_;
  std::vector<Rigidbody*> stepBodies_;  // visited by the last sync, parents first
  std::vector<Collider*> colliderQueue_;
  std::vector<Collider*> visiting_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Joint*> joints_;
  uint64_t steps_ = 0;
};

}  // namespace engine

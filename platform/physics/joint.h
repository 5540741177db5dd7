#pragma once
// Joints tie the body on this object to ConnectedBody (or to the world when there is
// none). The joint's frame sits at Anchor with its x axis along Axis, both in this
// object's local space; it takes the two bodies' relative pose when it is first
// built as its rest pose. Jointed bodies do not collide with each other. A joint
// waits while either body is out of the world and is rebuilt (keeping that rest
// pose) when a body changes, e.g. between kinematic and simulated.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/mathf.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 Anchor() const { return anchor_; }
  void SetAnchor(const Vector3& local);
  Vector3 Axis() const { return axis_; }
  void SetAxis(const Vector3& local);

  void OnEnable() override;
  void OnDisable() override;

  // ---- used by the physics service ----
  bool IsBuilt() const { return constraint_ != nullptr; }
  bool Involves(const Rigidbody& body) const { return IsBuilt() && (builtA_ == &body || builtB_ == &body); }
  void TryBuild(PhysicsWorld& world);
  void Unbuild();

 protected:
  Joint();
  // The constraint between frameA on a and frameB on b (each in its body's
  // centre-of-mass frame).
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                            const btTransform& frameB) const = 0;
  // The frame's rotation in this object's space: x along Axis.
  virtual Quaternion FrameRotation() const;
  // Settings changed: rebuild, keeping the rest pose unless the frame itself moved.
  void Changed(bool frameMoved = false);

 private:
  Handle<Rigidbody> connected_;
  bool hasConnected_ = false;  // a connected body was set (it may since be gone)
  Vector3 anchor_{0.0f};
  Vector3 axis_{1.0f, 0.0f, 0.0f};

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* builtA_ = nullptr;
  Rigidbody* builtB_ = nullptr;
  bool framed_ = false;  // the rest pose has been taken
  const Rigidbody* framedWith_ = nullptr;
  Vector3 otherPos_{0.0f};           // the joint frame in the connected body's object space
  Quaternion otherRot_{1, 0, 0, 0};  // (or in world space with no connected body)
};

}  // namespace engine

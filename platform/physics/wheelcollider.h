#pragma once
// A wheel on a child object of a rigid body: a ray-cast suspension along the
// object's down axis, with the tyre's grip from friction curves. Each physics step it
// pushes the body up with spring and damper, and along the ground with the forward
// and sideways grip; motor and brake torque spin the wheel, steer angle turns it
// about the object's up axis.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/mathf.h"
#include "platform/physics/wheelfrictioncurve.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct JointSpring {
  float spring = 35000.0f;      // newtons per metre
  float damper = 4500.0f;       // newtons per metre per second
  float targetPosition = 0.5f;  // rest point along the travel: 0 compressed, 1 extended
};

struct WheelHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  Vector3 forwardDir{0.0f};
  Vector3 sidewaysDir{0.0f};
  float force = 0.0f;         // suspension force, newtons
  float forwardSlip = 0.0f;   // negative while driving, positive while braking
  float sidewaysSlip = 0.0f;  // positive while sliding to the right
  Handle<Collider> collider;
};

class WheelCollider : public Component {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float r);
  float SuspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float d);
  const JointSpring& SuspensionSpring() const { return spring_; }
  void SetSuspensionSpring(const JointSpring& s);
  float Mass() const { return mass_; }
  void SetMass(float kg);
  const WheelFrictionCurve& ForwardFriction() const { return forward_; }
  void SetForwardFriction(const WheelFrictionCurve& c) { forward_ = c; }
  const WheelFrictionCurve& SidewaysFriction() const { return sideways_; }
  void SetSidewaysFriction(const WheelFrictionCurve& c) { sideways_ = c; }
  float MotorTorque() const { return motorTorque_; }
  void SetMotorTorque(float newtonMetres);
  float BrakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float newtonMetres);  // made positive
  float SteerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees);

  float Rpm() const;
  bool IsGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;  // false while airborne
  // The wheel's centre and rotation (steer and spin), for placing its visual.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // ---- used by the physics service ----
  void Simulate(float dt);

 private:
  void Spin(float dt);  // the brake's part
  float Inertia() const;

  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring spring_;
  float mass_ = 20.0f;
  WheelFrictionCurve forward_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sideways_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;

  PhysicsWorld* world_ = nullptr;
  bool grounded_ = false;
  WheelHit hit_;
  float spin_ = 0.0f;       // radians per second
  float spinAngle_ = 0.0f;  // degrees, for the pose
  float length_ = 0.0f;     // mount to wheel centre, metres
  bool lengthKnown_ = false;
};

}  // namespace engine

#include "platform/physics/wheelcollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collider.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/worldquery.h"

namespace engine {
namespace {
// Below this speed slip is measured against it, so a car at rest reads small
// slips instead of huge ones. Kept low: grip that fades with speed would let a
// braking car creep on instead of stopping.
constexpr float kSlipFloor = 0.1f;
}  // namespace

void WheelCollider::OnEnable() {
  world_ = &Engine::Current().Service<PhysicsWorld>();
  world_->AddWheel(*this);
  lengthKnown_ = false;
}

void WheelCollider::OnDisable() {
  if (world_) world_->RemoveWheel(*this);
  world_ = nullptr;
  grounded_ = false;
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>();
    if (b && b->BulletBody()) return b;
  }
  return nullptr;
}

float WheelCollider::Inertia() const { return std::max(0.5f * mass_ * radius_ * radius_, 1e-4f); }

float WheelCollider::Rpm() const { return spin_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = GetTransform();
  float length = lengthKnown_ ? length_ : suspensionDistance_;
  position = t.Position() - t.Up() * length;
  rotation = t.Rotation() * Quat::AngleAxis(steerAngle_, Vec3::Up()) * Quat::AngleAxis(spinAngle_, Vec3::Right());
}

void WheelCollider::Spin(float dt) {
  // The brake slows the wheel towards standing still, never past it.
  float brake = brakeTorque_ / Inertia() * dt;
  spin_ = std::fabs(spin_) <= brake ? 0.0f : spin_ - std::copysign(brake, spin_);
}

void WheelCollider::Simulate(float dt) {
  Rigidbody* rb = AttachedRigidbody();
  if (!rb || !world_ || dt <= 0.0f) {
    grounded_ = false;
    return;
  }
  btRigidBody& body = *rb->BulletBody();
  const Transform& t = GetTransform();
  Vector3 up = t.Up();
  Vector3 mount = t.Position();

  QueryFilter filter;
  filter.skipBody = rb;
  filter.layerMask = 0;
  int layer = GetGameObject().Layer();
  for (int l = 0; l < 32; ++l)
    if (!world_->Matrix().LayersIgnored(layer, l)) filter.layerMask |= 1u << l;
  RaycastHit ground;
  bool onGround = RayClosest(*world_, mount, mount - up * (suspensionDistance_ + radius_), filter, ground);
  float previous = lengthKnown_ ? length_ : suspensionDistance_;
  lengthKnown_ = true;
  bool simulated = !body.isStaticOrKinematicObject() && body.isActive();
  if (!onGround) {
    grounded_ = false;
    hit_ = WheelHit{};
    length_ = suspensionDistance_;
    if (simulated) {
      spin_ += motorTorque_ / Inertia() * dt;
      Spin(dt);
    }
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt * Mathf::Rad2Deg, 360.0f);
    return;
  }
  grounded_ = true;
  length_ = Mathf::Clamp(ground.distance - radius_, 0.0f, suspensionDistance_);

  Vector3 n = ground.normal;
  Vector3 heading = Quat::AngleAxis(steerAngle_, up) * t.Forward();
  Vector3 fwd = Vec3::Normalize(Vec3::ProjectOnPlane(heading, n));
  Vector3 side = Vec3::Normalize(Vec3::Cross(n, fwd));
  hit_.point = ground.point;
  hit_.normal = n;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.collider = ground.collider;
  if (!simulated) return;

  // Suspension: the body's share of weight holds the wheel at its rest point; the
  // spring and damper act about it. It only ever pushes.
  int wheels = std::max(1, world_->WheelCountOn(*rb));
  float weight = rb->Mass() / static_cast<float>(wheels) * std::max(0.0f, Vec3::Dot(-world_->Gravity(), up));
  float rest = suspensionDistance_ * Mathf::Clamp01(spring_.targetPosition);
  float load = weight + spring_.spring * (rest - length_) + spring_.damper * (previous - length_) / dt;
  load = std::max(0.0f, load);

  Vector3 v = rb->GetPointVelocity(ground.point);
  if (Rigidbody* other = ground.rigidbody.Get()) v -= other->GetPointVelocity(ground.point);
  float vx = Vec3::Dot(v, fwd), vy = Vec3::Dot(v, side);
  float ref = std::max(std::fabs(vx), kSlipFloor);
  btVector3 contact = bt::ToBt(ground.point);
  auto massAlong = [&](const Vector3& dir) {
    return 1.0f / static_cast<float>(body.computeImpulseDenominator(contact, bt::ToBt(dir))) /
           static_cast<float>(wheels);
  };

  // Along the wheel: grip from the curve, never more than would match the rim and
  // the ground within this step (which keeps slow cars calm). A braked wheel is
  // held, so only the body's side of the match moves.
  float inertia = Inertia();
  spin_ += motorTorque_ / inertia * dt;
  float slipSpeed = spin_ * radius_ - vx;
  float forwardSlip = -slipSpeed / ref;
  float wheelGive = brakeTorque_ > 0.0f ? 0.0f : radius_ * radius_ / inertia;
  float match = std::fabs(slipSpeed) / (dt * (1.0f / massAlong(fwd) + wheelGive));
  float fx = std::copysign(std::min(forward_.Evaluate(forwardSlip) * load, match), slipSpeed);
  spin_ -= fx * radius_ / inertia * dt;
  Spin(dt);

  // Across the wheel: grip against sliding sideways, likewise capped.
  float sidewaysSlip = vy / ref;
  float stop = std::fabs(vy) * massAlong(side) / dt;
  float fy = -std::copysign(std::min(sideways_.Evaluate(sidewaysSlip) * load, stop), vy);

  Vector3 force = up * load + fwd * fx + side * fy;
  body.applyForce(bt::ToBt(force), contact - body.getCenterOfMassPosition());
  spinAngle_ = std::fmod(spinAngle_ + spin_ * dt * Mathf::Rad2Deg, 360.0f);
  hit_.force = load;
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = sidewaysSlip;
}

void WheelCollider::SetRadius(float r) { radius_ = std::max(1e-3f, std::fabs(r)); }
void WheelCollider::SetSuspensionDistance(float d) { suspensionDistance_ = std::max(0.0f, d); }
void WheelCollider::SetSuspensionSpring(const JointSpring& s) { spring_ = s; }
void WheelCollider::SetMass(float kg) { mass_ = std::max(1e-3f, kg); }

void WheelCollider::SetMotorTorque(float newtonMetres) {
  motorTorque_ = newtonMetres;
  if (Rigidbody* rb = AttachedRigidbody(); rb && newtonMetres != 0.0f) rb->WakeUp();
}

void WheelCollider::SetBrakeTorque(float newtonMetres) { brakeTorque_ = std::fabs(newtonMetres); }

void WheelCollider::SetSteerAngle(float degrees) {
  if (degrees != steerAngle_)
    if (Rigidbody* rb = AttachedRigidbody()) rb->WakeUp();
  steerAngle_ = degrees;
}

}  // namespace engine

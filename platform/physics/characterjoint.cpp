/*
 * Turns the joint's axes and its limits in degrees into a Bullet cone-twist constraint. The
 * setters store clamped or normalized values and then call Changed. FrameRotation puts the twist
 * axis on x, the axis about which MakeConstraint turns the connected frame.
 */
#include "platform/physics/characterjoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void CharacterJoint::SetSwingAxis(const Vector3& local) {
  // A direction without length is ignored and the previous axis stays.
  if (Vec3::Normalize(local) == Vector3(0.0f)) return;
  swingAxis_ = Vec3::Normalize(local);
  Changed(true);
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
  lowTwist_ = Mathf::Clamp(degrees, -177.0f, 177.0f);
  Changed();
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
  highTwist_ = Mathf::Clamp(degrees, -177.0f, 177.0f);
  Changed();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
  swing1_ = Mathf::Clamp(degrees, 0.0f, 177.0f);
  Changed();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
  swing2_ = Mathf::Clamp(degrees, 0.0f, 177.0f);
  Changed();
}

Quaternion CharacterJoint::FrameRotation() const {
  // x twists along Axis; Bullet swings its first span about z, so z is SwingAxis.
  Vector3 x = Vec3::Normalize(Axis());
  // Only the part of the swing axis perpendicular to x is kept, so the frame stays orthogonal.
  Vector3 z = Vec3::Normalize(swingAxis_ - x * Vec3::Dot(swingAxis_, x));
  // Parallel axes leave nothing, so some perpendicular is picked; a nearly vertical x is crossed
  // with right, because its cross product with up would almost vanish.
  if (z == Vector3(0.0f)) z = Vec3::Normalize(Vec3::Cross(x, std::abs(x.y) < 0.9f ? Vec3::Up() : Vec3::Right()));
  Vector3 y = Vec3::Cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
  // Bullet's twist range is symmetric: centre it between the two limits by turning
  // the connected frame about the twist axis.
  float low = std::min(lowTwist_, highTwist_), high = std::max(lowTwist_, highTwist_);
  // Limits of -20 and 70 give mid 25 and span 45.
  btScalar mid = (low + high) * 0.5 * SIMD_RADS_PER_DEG;
  btScalar span = std::max(0.5f * (high - low), 1.0f) * SIMD_RADS_PER_DEG;
  btTransform turned = frameB * btTransform(btQuaternion(btVector3(1, 0, 0), mid));
  auto joint = std::make_unique<btConeTwistConstraint>(a, b, frameA, turned);
  joint->setLimit(std::max(swing1_, 1.0f) * SIMD_RADS_PER_DEG, std::max(swing2_, 1.0f) * SIMD_RADS_PER_DEG, span);
  return joint;
}

}  // namespace engine

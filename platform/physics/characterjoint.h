#pragma once
// A ragdoll joint: the anchor points stay together and the body may swing within a
// cone about SwingAxis (Swing1Limit) and the third axis (Swing2Limit), and twist
// about Axis between LowTwistLimit and HighTwistLimit. Angles in degrees, about the
// rest pose.
#include "platform/physics/joint.h"

namespace engine {

class CharacterJoint : public Joint {
 public:
  Vector3 SwingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vector3& local);
  float LowTwistLimit() const { return lowTwist_; }
  void SetLowTwistLimit(float degrees);
  float HighTwistLimit() const { return highTwist_; }
  void SetHighTwistLimit(float degrees);
  float Swing1Limit() const { return swing1_; }
  void SetSwing1Limit(float degrees);
  float Swing2Limit() const { return swing2_; }
  void SetSwing2Limit(float degrees);
  // Snaps a stretched joint back within its limits (a setting the solver keeps).
  bool EnableProjection() const { return projection_; }
  void SetEnableProjection(bool on) { projection_ = on; }

 protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const override;
  Quaternion FrameRotation() const override;

 private:
  Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwist_ = -20.0f;
  float highTwist_ = 70.0f;
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
  bool projection_ = false;
};

}  // namespace engine

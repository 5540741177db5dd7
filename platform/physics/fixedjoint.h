#pragma once
// Holds two bodies (or a body and the world) in the pose they had when joined.
#include "platform/physics/joint.h"

namespace engine {

class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const override;
};

}  // namespace engine

/*
 * Supplies the Bullet constraint that locks both position and rotation between two frames; Joint
 * works out the frames and owns the result.
 */
#include "platform/physics/fixedjoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace engine

/*
 * Hands the throw to the shared Launch and afterwards turns the missile along its body's velocity
 * each frame, for as long as it is working.
 */
#include "kit/combat/projectiles/genericphymisil.h"

#include "platform/physics/rigidbody.h"

namespace QVX::Armory {

void GenericPhyMisil::ThrowMisil(MainCharacter* shooter, GenericWeapon* weapon, const engine::Vector3& /*position*/,
                                 const engine::Quaternion& /*rotation*/, const engine::Vector3& /*direction*/) {
  Launch(shooter, weapon);
}

void GenericPhyMisil::LateUpdate() {
  if (!isWorking) return;
  if (engine::Rigidbody* body = Body()) {
    const engine::Vector3 v = body->Velocity();
    // A zero velocity has no direction to face, so a missile at rest keeps the heading it had.
    if (engine::Vec3::SqrMagnitude(v) > 0.0f) GetTransform().SetForward(v);
  }
}

}  // namespace QVX::Armory

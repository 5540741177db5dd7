#include "kit/fieldkit/characterrigidbodycontroller.h"

#include "kit/garage/basicfunctions.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

namespace QVX::Fieldkit {

void CharacterRigidBodyController::OnCollisionEnter(const engine::Collision& collision) {
  // Wheels are no colliders of ours: they touch the ground by rays.
  engine::Collider* other = collision.collider.Get();
  auto* own = GetComponent<engine::Collider>();
  if (!other || !own || !QVX::Garage::BasicFunctions::GetParentCarController(&other->GetTransform())) return;
  engine::Physics::IgnoreCollision(*own, *other);
}

}  // namespace QVX::Fieldkit

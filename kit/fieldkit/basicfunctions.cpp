/*
 * Finds the vehicle an object belongs to, and stops the hero's body collider from touching one
 * given collider.
 */
#include "kit/fieldkit/basicfunctions.h"

#include "kit/combat/maincharacter.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace QVX::Fieldkit {

ManageableVehicle* BasicFunctions::GetParentManageableVehicle(engine::Transform* t) {
  for (; t; t = t->Parent())
    if (auto* vehicle = t->GetGameObject().GetComponent<ManageableVehicle>()) return vehicle;
  return nullptr;
}

// The ignore is set for one pair of colliders, so an object with several needs a call for each. A
// call made while either side is inactive does nothing and reports nothing; it has to be repeated
// later.
void BasicFunctions::DisableCollisionsWithMainCharacter(engine::Collider* collider) {
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  if (!collider || !hero || !VehicleHandler::Singleton || !hero->IsActiveAndEnabled()) return;
  engine::GameObject* body = hero->GetCharacterRigidBodyObject();
  engine::Collider* own = hero->CharacterRigidBodyCollider();
  if (!body || !body->ActiveInHierarchy() || !own || !own->IsActiveAndEnabled()) return;
  if (!collider->IsActiveAndEnabled()) return;
  engine::Physics::IgnoreCollision(*own, *collider);
}

}  // namespace QVX::Fieldkit

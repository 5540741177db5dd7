/*
 * Looks up its car once on waking, then puts each contact through two independent tests. A killer
 * component turns the car real, while a main character's name disables the collider that carries
 * it.
 */
#include "kit/roadflow/generictrafficvehicleimpostorcollisionhandler.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/roadflow/basicfunctions.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace QVX::Roadflow {

void GenericTrafficVehicleImpostorCollisionHandler::Awake() {
  actualGenericTrafficVehicle.Reset(BasicFunctions::GetParentTrafficGenericVehicle(&GetTransform()));
}

void GenericTrafficVehicleImpostorCollisionHandler::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider.Get();
  if (!other) return;
  if (other->GetComponent<GenericTrafficVehicleKiller>()) {
    if (GenericTrafficVehicle* car = actualGenericTrafficVehicle.Get())
      car->MakeItReal("GenericTrafficVehicleImpostorCollisionHandler -> OnCollisionEnter");
  }
  // Only this one collider goes off, not its object, and nothing here switches it back on.
  if (QVX::Basics::BasicFunctions::GetIsMainCharacter(other->Name())) other->SetEnabled(false);
}

}  // namespace QVX::Roadflow

/*
 * Resolves the collider that entered to its vehicle, puts the hero out if he sits in it, then
 * moves the vehicle away and deactivates it. The vehicle handler finishes the hero's exit in its
 * own Update.
 */
#include "kit/fieldkit/trafficvehiclekiller.h"

#include "kit/combat/maincharacter.h"
#include "kit/fieldkit/basicfunctions.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericmaincharacter.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Fieldkit {

namespace {
constexpr float kInertiaNudge = 0.01f;
}

void TrafficVehicleKiller::OnTriggerEnter(engine::Collider& other) {
  ManageableVehicle* vehicle = BasicFunctions::GetParentManageableVehicle(&other.GetTransform());
  if (!vehicle || !vehicle->IsActiveAndEnabled()) return;
  VehicleHandler* handler = VehicleHandler::Singleton.Get();
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  // The check comes last because it also raises the handler's forced-exit flag, which must not
  // happen unless the hero can be placed. The exit position is read before the vehicle is moved
  // away.
  if (handler && QVX::Generic::GenericMainCharacter::GenericSingleton && hero &&
      handler->CheckIfWeHaveToLeaveThisVehicle(vehicle))
    VehicleHandler::PutMainCharacterAt(*hero, vehicle->GetAvailablePosition());
  engine::GameObject& object = vehicle->GetGameObject();
  object.GetTransform().SetPosition(QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  if (auto* body = object.GetComponent<engine::Rigidbody>())
    body->SetInertiaTensor(body->InertiaTensor() + engine::Vector3(kInertiaNudge));
  object.SetActive(false);
}

}  // namespace QVX::Fieldkit

/*
 * Trigger and collision contacts both end in Detect, which sorts them into hero, enemy or neither.
 * The hero makes the parent's vehicle the one at hand; an enemy is killed, subject to a speed test
 * when the part has a car controller.
 */
#include "kit/fieldkit/vehicleenemykiller.h"

#include "kit/combat/basicfunctions.h"
#include "kit/combat/maincharacter.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/foundations/genericenemybase.h"
#include "kit/garage/carcontroller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace QVX::Fieldkit {

void VehicleEnemyKiller::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider.Get()) Detect(*other);
}

void VehicleEnemyKiller::Detect(engine::Collider& other) {
  engine::Transform* t = &other.GetTransform();
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  if (hero && QVX::Armory::BasicFunctions::GetParentMainCharacter(t) == hero) {
    VehicleHandler* handler = VehicleHandler::Singleton.Get();
    engine::Transform* parent = GetTransform().Parent();
    if (handler && parent) handler->NewVehicleNear(parent->GetGameObject().GetComponent<ManageableVehicle>());
    // Contact with the hero ends here even when no handler or parent was found, so he never
    // reaches the enemy branch.
    return;
  }
  QVX::Generic::GenericEnemyBase* enemy = QVX::Armory::BasicFunctions::GetParentGenericEnemyBase(t);
  if (!enemy) return;
  auto* car = GetComponent<QVX::Garage::CarController>();
  // The limit applies only when a CarController sits on this same object; without one, any contact
  // kills. A car at exactly 1.0 does not kill, at 1.1 it does.
  if (car && car->CurrentSpeed() <= MIN_KILLING_SPEED) return;
  const engine::Vector3 at = GetTransform().Position();
  enemy->Kill(nullptr, at, at, KILL_STRIKE_SPEED, true);
}

}  // namespace QVX::Fieldkit

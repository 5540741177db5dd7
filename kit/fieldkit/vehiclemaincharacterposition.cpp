/*
 * Each point registers with the position handler found on its vehicle controller's object, then
 * tracks whether its spot is free. Enter and exit events pass through the same Ignores filter, so
 * an ignored collider can neither block the point nor free it.
 */
#include "kit/fieldkit/vehiclemaincharacterposition.h"

#include "kit/combat/basicfunctions.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/fieldkit/vehiclemaincharacterpositionhandler.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericgameplayareadelimiter.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace QVX::Fieldkit {

using QVX::Basics::BasicFunctions;

void VehicleMainCharacterPosition::Awake() {
  // A renderer on the point is switched off, so the marker is not drawn during play.
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  parentGenericVehicleController.Reset(BasicFunctions::GetParentGenericVehicleController(&GetTransform()));
  QVX::Generic::GenericVehicleController* controller = parentGenericVehicleController.Get();
  auto* handler = controller ? controller->GetComponent<VehicleMainCharacterPositionHandler>() : nullptr;
  parentVehicleMainCharacterPositionHandler.Reset(handler);
  if (!handler) {
    // A point with no controller, or whose controller has no position handler, joins no list, so
    // it is deactivated.
    GetGameObject().SetActive(false);
    return;
  }
  handler->Add(this);
}

bool VehicleMainCharacterPosition::Ignores(engine::Collider& other) const {
  const engine::GameObject& o = other.GetGameObject();
  engine::Transform* t = &other.GetTransform();
  if (o.GetComponent<QVX::Generic::GenericGamePlayAreaDelimiter>()) return true;
  // The test for a living hero keeps a null parent from matching a null hero, which would ignore
  // everything.
  if (QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get())
    if (QVX::Armory::BasicFunctions::GetParentMainCharacter(t) == hero) return true;
  if (o.GetComponent<QVX::Armory::GenericPhyBullet>() || o.GetComponent<QVX::Armory::GenericPhyMisil>() ||
      o.GetComponent<QVX::Armory::GenericPhyGrenade>())
    return true;
  if (BasicFunctions::GetIsMainCharacter(o.Name())) return true;
  // Parts of the same vehicle share its controller. A collider outside any vehicle yields null,
  // which does not match the controller found in Awake, so it does count as an obstacle.
  return BasicFunctions::GetParentGenericVehicleController(t) == parentGenericVehicleController.Get();
}

void VehicleMainCharacterPosition::OnTriggerEnter(engine::Collider& other) {
  if (!Ignores(other)) available = false;
}

void VehicleMainCharacterPosition::OnTriggerExit(engine::Collider& other) {
  if (!Ignores(other)) available = true;
}

}  // namespace QVX::Fieldkit

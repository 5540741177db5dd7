/*
 * Polls the boost input and calls EnableBoost again on each frame it is held. Cars are searched
 * for afresh each time, so ones added since the last frame boost too.
 */
#include "kit/garage/simpleboostmanager.h"

#include "kit/foundations/keyactionmanager.h"
#include "kit/garage/carcontroller.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"

namespace QVX::Garage {

void SimpleBoostManager::Update() {
  using QVX::Generic::KeyActionManager;
  const engine::KeyCode key = KeyActionManager::KeyOr(&KeyActionManager::boostKey, boostKeyCode);
  if (!engine::Input::GetKey(key) && !engine::VirtualInput::GetButton("Boost")) return;
  for (CarController* car : engine::GameObject::FindObjectsOfType<CarController>()) car->EnableBoost();
}

}  // namespace QVX::Garage

/*
 * Climbs the transform chain, so a hit on a nested part finds its car; null gives null.
 */
#include "kit/garage/basicfunctions.h"

#include "kit/garage/carcontroller.h"

namespace QVX::Garage {

CarController* BasicFunctions::GetParentCarController(engine::Transform* t) {
  for (; t; t = t->Parent())
    if (auto* car = t->GetGameObject().GetComponent<CarController>()) return car;
  return nullptr;
}

}  // namespace QVX::Garage

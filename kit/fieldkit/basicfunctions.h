#pragma once
// Class-wide lookups of the vehicles the hero enters.
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Fieldkit {

class ManageableVehicle;

class BasicFunctions {
 public:
  // The first manageable vehicle from t up through its parents, t included; null when none.
  static ManageableVehicle* GetParentManageableVehicle(engine::Transform* t);
  // Makes the hero's body collider ignore `collider`, only while the hero, the vehicle
  // handler, both objects and both colliders are active and enabled.
  static void DisableCollisionsWithMainCharacter(engine::Collider* collider);
};

}  // namespace QVX::Fieldkit

#pragma once
// A pickup that gives each bazooka of the player's hero one more missile.
#include "kit/combat/pickups/genericreinforcementbox.h"

namespace QVX::Armory {

class MisilRecharger : public GenericReinforcementBox {
 public:
  void BoxAction() override;
};

}  // namespace QVX::Armory

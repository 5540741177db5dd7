#pragma once
// A pickup that refills every weapon the player's hero carries.
#include "kit/combat/pickups/genericreinforcementbox.h"

namespace QVX::Armory {

class AmmunitionBox : public GenericReinforcementBox {
 public:
  void BoxAction() override;
};

}  // namespace QVX::Armory

#pragma once
// A pickup that gives the player's hero its life back.
#include "kit/combat/pickups/genericreinforcementbox.h"

namespace QVX::Armory {

class MedicamentBox : public GenericReinforcementBox {
 public:
  float lifeToRestore = 100.0f;

  void BoxAction() override;
};

}  // namespace QVX::Armory

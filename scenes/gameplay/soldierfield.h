#pragma once
// What the enemy soldiers need of the combat scene besides the map: the package's
// controller (what blocks their sight and shots) and the cover points beside every
// crate and low wall.
#include "platform/core/core.h"

namespace scenes {

// Returns the root of the cover points ("Covernodes").
engine::GameObject* BuildSoldierField();

}  // namespace scenes

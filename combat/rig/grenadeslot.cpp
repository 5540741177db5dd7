/*
 * Draws the grenade count afresh each frame, placed from the bottom edge so it follows the screen
 * height.
 */
#include "combat/rig/grenadeslot.h"

#include <string>

#include "platform/ui/screen.h"

using namespace engine;

namespace rig {

void GrenadeSlot::LateUpdate() {
  GUI::Label({45.0f, static_cast<float>(Screen::Height()) - 95.0f, 100.0f, 50.0f}, std::to_string(grenadeQuantity),
             mystyle);
}

}  // namespace rig

/*
 * Puts the listed static flags back to false and the finger ids of both sticks to -1, meaning no
 * finger. Other statics keep their values, so a new one that must not outlive a level belongs here
 * too.
 */
#include "combat/combatstate.h"

#include "combat/cameracontrollesassaults.h"
#include "combat/flycontroljoystick.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "combat/raycastfire.h"
#include "combat/virtualjoystick.h"

namespace CombatState {

void ResetOnLevelLoad() {
  raycastfire::IsShooting = false;
  CameraControllesAssaults::IsThrowinggrenade = false;
  playercontroller::IsReloading = false;
  playercontroller::Isshootingstopped = false;
  Playerflycontroller::IsinFlight = false;
  Virtualjoystick::isJoystickmoving = false;
  Virtualjoystick::Fingerid = -1;
  Virtualjoystick::Fingerid1 = -1;
  Flycontroljoystick::isJoystickmoving = false;
  Flycontroljoystick::Fingerid = -1;
  Flycontroljoystick::Fingerid1 = -1;
}

}  // namespace CombatState

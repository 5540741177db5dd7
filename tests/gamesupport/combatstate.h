#pragma once
// Puts the combat game's class-wide state back to its start, as a fresh launch has it.
#include "combat/cameracontrollesassaults.h"
#include "combat/checkslidervalue.h"
#include "combat/levelshandler.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "combat/raycastfire.h"
#include "combat/uicontrol.h"
#include "combat/virtualjoystick.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"

namespace gametest {

inline void ResetCombatState() {
  Menupage::IsMultiplayer = false;
  Menupage::IsSolomode = true;
  Upgradepage::Gunindexvalue = 0;
  UIcontrol::Levelselected = 1;
  UIcontrol::CheckJump = false;
  playercontroller::IsReloading = false;
  playercontroller::Isshootingstopped = false;
  raycastfire::IsShooting = false;
  Playerflycontroller::IsinFlight = false;
  CameraControllesAssaults::_targetFieldOfView = 60.0f;
  CameraControllesAssaults::speed = 20.0f;
  CameraControllesAssaults::IsThrowinggrenade = false;
  Checkslidervalue::Sensitivityvalue = 5;
  Virtualjoystick::isJoystickmoving = false;
  Virtualjoystick::Fingerid = -1;
  Virtualjoystick::Fingerid1 = -1;
}

}  // namespace gametest

#pragma once
// Puts the state a fresh launch starts with back in place: the menus' choices as a new
// player has them, and the level-in-play state cleared the way the combat scene clears it
// when it loads. Nothing else: what the game keeps from one level to the next stays kept.
#include "combat/checkslidervalue.h"
#include "combat/combatstate.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"

namespace gametest {

inline void ResetCombatState() {
  Menupage::IsMultiplayer = false;
  Menupage::IsSolomode = true;
  Upgradepage::Gunindexvalue = 0;
  UIcontrol::Levelselected = 1;
  UIcontrol::CheckJump = false;
  Checkslidervalue::Sensitivityvalue = 5;
  CombatState::ResetOnLevelLoad();
}

}  // namespace gametest

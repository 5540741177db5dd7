#pragma once
// The match handler of the combat scene. In solo play it only creates the local player
// on its first frame and starts the helicopter; the online road (the networked body,
// the waiting area and the flight start) comes with the online match. A level that can
// set up neither goes back to the menu, so no road ends on a screen nobody can leave.
#include <string>
#include <vector>

#include "combat/playercontroller.h"
#include "combat/virtualjoystick.h"
#include "platform/core/core.h"

class M_IngameHandler : public engine::Behaviour {
 public:
  static inline engine::Handle<M_IngameHandler> mee;
  static inline bool GameStarted = false;  // true from the start of the flight
  static inline int ChopperPos = 3;        // the drop point of a match, 0..24

  engine::Template Instan_PlayerObj;  // the solo player
  engine::Handle<engine::GameObject> Player_Mobj;
  engine::Handle<playercontroller> MyPlayer_Ref;
  // The on-screen sticks: the first for the waiting area, the second for the ground.
  std::vector<engine::Handle<Virtualjoystick>> M_joyStick;
  engine::Handle<engine::GameObject> ChopperObject;  // the helicopter of the solo start

  void Start() override;
  // Logs why the level cannot be played and loads the menu.
  void ReturnHome(const std::string& why);
};

#pragma once
// The rig's weapon switcher over its gun children: the wheel steps through them
// (wrapping), 0 puts the guns away (child 0 is the unarmed rig), 1 to 7 pick a gun.
// Every child but the chosen one is reset completely.
#include "platform/core/core.h"

namespace rig {

class WeaponSelection : public engine::Behaviour {
 public:
  static constexpr int kNumberKeys = 7;

  int selectedWeapon = -1;
  bool showUnarmed = true;
  bool keyIsPressed = false;

  void Update() override;

 private:
  void SelectWeapon();
  int applied_ = -1;
};

}  // namespace rig

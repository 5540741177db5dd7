#pragma once
// The HUD's two weapon switch buttons, of which one shows at a time: the launcher
// button while a gun is in hand and the weapon button while the launcher is. It sits on
// the shooting controls, which show at the landing.
#include "combat/uicontrol.h"
#include "platform/core/core.h"

namespace scenes {

class Weaponswitch : public engine::Behaviour {
 public:
  engine::Handle<UIcontrol> hud;

  void OnEnable() override { Refresh(); }
  // Shows the button that switches away from what is in hand.
  void Refresh() const;
};

}  // namespace scenes

#pragma once
// The combat scene's HUD canvas: the control groups with the movement stick and the
// touch buttons, the info texts, the pause page, the resume offer, the result pages and
// the loading panel, all wired to UIcontrol.
#include <vector>

#include "combat/flycontroljoystick.h"
#include "combat/uicontrol.h"
#include "combat/virtualjoystick.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/core/core.h"

namespace scenes {

struct Hud {
  UIcontrol* control = nullptr;
  // The waiting area's stick first, then the ground stick.
  std::vector<engine::Handle<Virtualjoystick>> sticks;
  // The skydive: its stick and the countdown to the jump.
  engine::Handle<Flycontroljoystick> flyStick;
  engine::Handle<engine::Text> countdown;
  // The online waiting area: its three texts, the four countdown texts and the fade.
  struct Waiting {
    engine::Handle<engine::Text> playersConnected, playersAlive, timeLeft;
    std::vector<engine::Handle<engine::Text>> countdown;
    engine::Handle<engine::Image> fade;
  } waiting;
};

Hud BuildHud();

}  // namespace scenes

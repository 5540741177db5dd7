#pragma once
// How the prompts of the ad layer come on screen: a panel drops in from local y 1000,
// a button grows in from nothing; both with spring easing, any earlier tween stopped.
#include "platform/core/core.h"

namespace PopupMotion {

void DropIn(const engine::Handle<engine::GameObject>& panel);
void ScaleIn(const engine::Handle<engine::GameObject>& button, float time, float delay);

}  // namespace PopupMotion

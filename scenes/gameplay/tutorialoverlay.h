#pragma once
// The hint overlay of the combat scene's first level, on the HUD canvas: the skydive
// hints, the shooting hints with the button that closes them, and the dark background,
// which sits beside the overlay rather than inside it.
#include "combat/authoring/tutorialnew.h"
#include "platform/core/core.h"

namespace scenes {

inline constexpr const char* kTutorialCloseButton = "Tutorialclose";

Tutorialnew* BuildTutorialOverlay(engine::Transform* canvas);

}  // namespace scenes

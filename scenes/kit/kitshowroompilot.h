#pragma once
// The showroom road, as a person takes it: the kit menu's button of the showroom, the
// screen's right button until the first model is back, the left button once (round to
// the last one), then the D and A keys once each, and the showroom's way back to the
// menu. It reports `showroom_models=` (the models it saw) and `showroom_steps=`.
#include "platform/input/inputstate.h"

namespace scenes {

// One frame of the road; true once it is back in the menu.
bool KitShowroomRoadFrame(engine::InputState& device, int sceneIndex);
void ResetKitShowroomRoad();

}  // namespace scenes

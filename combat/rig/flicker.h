#pragma once
// The flicker loop of the rig's lights and flashes: wait a random time in [min, max],
// toggle the component, again and again. Run it from OnEnable: routines end when their
// object goes off.
#include "platform/core/core.h"

namespace rig {

engine::Routine Flicker(engine::Handle<engine::Component> target, float minWait, float maxWait);

}  // namespace rig

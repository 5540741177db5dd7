#pragma once
// Clearing a trail: its time is set to 0 for one frame, so that a pooled projectile's
// old trail does not stretch from where it was to where it is launched.
#include "platform/core/core.h"

namespace engine {
class TrailRenderer;
}

namespace QVX::Armory {

class TrailRendererExtensions {
 public:
  // Runs on `owner`'s routines: remember the trail's time, set it to 0, wait one frame,
  // set it back.
  static void ResetMissingScriptsFinderVariables(engine::TrailRenderer& trail, engine::Component& owner);
};

}  // namespace QVX::Armory

/*
 * While the pause flag is set, requests a stopped clock every frame; on the first frame after it
 * clears, requests full speed once.
 */
#include "scenes/kit/kitpauseclock.h"

#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/timescalearbiter.h"

namespace scenes {

using QVX::Basics::TimeScaleArbiter;

void KitPauseClock::Start() {
  // A zero step could not drive the resumed clock, so the default 0.02 stays then.
  if (engine::Time::FixedDeltaTime() > 0.0f) fixedStep_ = engine::Time::FixedDeltaTime();
}

void KitPauseClock::Update() {
  if (QVX::Generic::GenericSceneConfiguration::PAUSE_MODE) {
    TimeScaleArbiter::Request(0.0f, 0.0f);
    paused_ = true;
  } else if (paused_) {
    TimeScaleArbiter::Request(1.0f, fixedStep_);
    paused_ = false;
  }
}

}  // namespace scenes

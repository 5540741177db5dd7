/*
 * Collects the frame's time requests in one engine service and applies the winner in OnEndOfFrame.
 */
#include "kit/foundations/timescalearbiter.h"

#include "platform/core/time.h"

namespace QVX::Basics {

void TimeScaleArbiter::Request(float timeScale, float fixedStep) {
  engine::Engine::Current().Service<TimeScaleArbiter>().Ask(timeScale, fixedStep);
}

void TimeScaleArbiter::Ask(float timeScale, float fixedStep) {
  // Without a pending request the old values are stale, so the first one always replaces them.
  // Asking 0.5, 0.2, 1 leaves 0.2.
  if (!pending_ || timeScale < scale_ || (timeScale == scale_ && fixedStep < step_)) {
    scale_ = timeScale;
    step_ = fixedStep;
  }
  pending_ = true;
}

void TimeScaleArbiter::OnEndOfFrame() {
  if (!pending_) return;
  engine::Time::SetTimeScale(scale_);
  engine::Time::SetFixedDeltaTime(step_);
  pending_ = false;
}

}  // namespace QVX::Basics

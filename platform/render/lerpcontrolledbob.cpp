/*
 * Runs an offset up to BobAmount and back, one linear step per frame.
 */
#include "platform/render/lerpcontrolledbob.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace engine {

Routine LerpControlledBob::DoBobCycle() {
  for (int half = 0; half < 2; ++half) {
    float t = 0.0f;
    while (t < BobDuration) {
      const float f = t / BobDuration;
      offset_ = Mathf::Lerp(0.0f, BobAmount, half == 0 ? f : 1.0f - f);
      t += Time::DeltaTime();
      co_await NextFrame();
    }
  }
  // The loop ends before f reaches 1, so the rest position is set outright.
  offset_ = 0.0f;
}

}  // namespace engine

#include "platform/physics/wheelfrictioncurve.h"

#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float value;
  if (s <= extremumSlip) {
    value = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
  } else if (s < asymptoteSlip) {
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    // Eased, so the grip falls off smoothly past the extremum.
    t = t * t * (3.0f - 2.0f * t);
    value = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    value = asymptoteValue;
  }
  return value * stiffness;
}

}  // namespace engine

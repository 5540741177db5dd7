#pragma once
// Tyre grip against slip: rises from nothing to the extremum, falls to the asymptote
// and stays there. Evaluate gives the force per newton of load.
namespace engine {

struct WheelFrictionCurve {
  float extremumSlip = 1.0f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 2.0f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;  // multiplies the whole curve

  float Evaluate(float slip) const;  // |slip| counts
};

}  // namespace engine

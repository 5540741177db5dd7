#pragma once
// Base of the kit's buttons: a fader that, when pressed, clicks (through the scene
// connector's audio source) and pulses its scale briefly along the kit spline.
#include "kit/foundations/fadeable.h"
#include "kit/foundations/scalepop.h"

namespace QVX::Generic {

class GenericButton : public Fadeable {
 public:
  static constexpr float PULSE_WALK = 10000.0f;  // spline samples per second of the pulse

  bool selected = false;
  bool pulsable = true;
  ScalePop pulsationSpline;

  // Builds the pulse and loads the button in place of the fader's own first step.
  void Start() override;

  virtual void Load() {}
  virtual void DoWhenDetected() {}
  virtual void UpdateExtended() {}
  virtual void ResetMissingScriptsFinderVariables() {}

  void DoPression();

 protected:
  void PulseStep();
};

}  // namespace QVX::Generic

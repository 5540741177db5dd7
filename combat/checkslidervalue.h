#pragma once
// The sensitivity slider: shows the stored look-sensitivity step and stores a new one
// when it moves.
#include "platform/core/core.h"
#include "platform/ui/slider.h"

class Checkslidervalue : public engine::Behaviour {
 public:
  static inline int Sensitivityvalue = 5;  // the step; the stored value once a slider woke

  engine::Handle<engine::Slider> _Slidervalue;

  void Awake() override;
  void OnEnable() override;

  // The slider's value-changed event.
  void CheckSlidervaluefunc();
};

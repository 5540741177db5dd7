#pragma once
// The race HUD's settings that cars read: whether the on-screen controls are in use
// and the steering sensitivity slider.
#include "platform/core/core.h"

namespace QVX::Garage {

class InGameHudManager : public engine::Behaviour {
 public:
  static engine::Handle<InGameHudManager> Singleton;

  bool mobileControls = false;

  void Start() override { Singleton.Reset(this); }

  virtual bool GetStartingIndicatorsOut() { return true; }
  virtual float GetDirectionalSensitibitySliderValue() { return 1.0f; }
};

}  // namespace QVX::Garage

#pragma once
// Base of the kit's simple faders (images, score texts, materials): a fading kept
// within [minFading, maxFading], and an optional counter that keeps it rising while
// it lasts. The derived widgets apply the fading in their own frame step.
#include "platform/core/core.h"

namespace QVX::Basics {

class GuiGeneric : public engine::Behaviour {
 public:
  float maxFading = 1.0f;
  float minFading = 0.0f;
  bool debug = false;
  float fading = 1.0f;
  float manualEnabledCounter = 0.0f;

  void Start() override { StartExtended(); }
  void Update() override { UpdateExtended(); }
  virtual void StartExtended() {}
  virtual void UpdateExtended() {}

  float Fading() const { return fading; }
  // At or above the maximum gives the maximum, then at or below the minimum the minimum.
  void SetFading(float value);
  void IncreaseFading(float a) { SetFading(fading + a); }
  void DecreaseFading(float a) { SetFading(fading - a); }
  void SetFadingByState(bool state, float a) { SetFading(state ? fading + a : fading - a); }

  float ManualEnabledCounter() const { return manualEnabledCounter; }
  void SetManualEnabledCounter(float seconds) { manualEnabledCounter = seconds; }
  // Rises by a while the counter lasts, falls by a after; active exactly while visible.
  void ManualEnabledUpdate(float a);
};

}  // namespace QVX::Basics

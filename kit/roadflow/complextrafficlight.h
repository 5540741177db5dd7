#pragma once
// A traffic light whose last `timeInOrange` seconds of green look orange and count as
// red, so cars stop before the switch.
#include "kit/roadflow/generictrafficlight.h"

namespace QVX::Roadflow {

class ComplexTrafficLight : public GenericTrafficLight {
 public:
  static inline const engine::Color kOrange{1, 0.5f, 0, 1};

  float timeInOrange = 0.0f;
  engine::Handle<engine::Renderer> actualRenderer;
  engine::Handle<engine::TextMesh> TimeText;

  bool GetRed() override { return state == cState::red || actualStateTime <= timeInOrange; }
  void AwakeExtended() override;
  void DoOnGreen() override;
  void DoOnRed() override { Tint(actualRenderer.Get(), kRed); }
  void UpdateExtended() override { ShowCountdown(TimeText.Get()); }
};

}  // namespace QVX::Roadflow

#pragma once
// A traffic light tinted green or red with its countdown in a "TimeText" child; the
// traffic handler switches it off far from the camera.
#include "kit/roadflow/generictrafficlight.h"

namespace QVX::Roadflow {

class SimpleTrafficLight : public GenericTrafficLight {
 public:
  engine::Handle<engine::Renderer> actualRenderer;
  engine::Handle<engine::TextMesh> TimeText;

  void AwakeExtended() override;
  void DoOnGreen() override { Tint(actualRenderer.Get(), kGreen); }
  void DoOnRed() override { Tint(actualRenderer.Get(), kRed); }
  void UpdateExtended() override { ShowCountdown(TimeText.Get()); }
};

}  // namespace QVX::Roadflow

#pragma once
// A screen-texture element that hides by moving far away and shows by coming back to
// where it was authored; its fading is half its image's alpha.
#include "platform/core/core.h"

namespace QVX::Generic {

class GuiElement : public engine::Behaviour {
 public:
  static constexpr float HIDDEN_AT = 999999.0f;

  float fading = 1.0f;
  engine::Vector3 basePosition{0.0f};

  void Awake() override { basePosition = GetTransform().Position(); }
  void Update() override;

  void Show() { GetTransform().SetPosition(basePosition); }
  void Hide() { GetTransform().SetPosition(engine::Vector3(HIDDEN_AT)); }
  void SetFading(float f, bool increment) { fading = increment ? fading + f : f; }
  // Changes the fading by f, then hides at 0 or below and shows otherwise.
  void SetFadingAndHide(float f, bool increment);
  void IncrementFading(float f) { fading += f; }
  void DecrementFading(float f) { fading -= f; }
  float Fading() const { return fading; }
};

}  // namespace QVX::Generic

#pragma once
// A score text that pops to 1.5 times its size for half a second when its text changes.
#include <string>

#include "kit/foundations/poptext.h"
#include "platform/core/core.h"

namespace QVX::Generic {

class CartoonScoreBoard2D : public engine::Behaviour {
 public:
  bool scaleAnimation = false;
  PopText scaleSpline;  // the text and its pop

  void Start() override { scaleSpline.Load(GetGameObject(), 1.5f); }
  void Update() override {
    if (scaleAnimation) scaleSpline.Step(GetTransform());
  }
  void SetText(const std::string& text) { scaleSpline.SetText(text); }
  void SetColor(const engine::Color& color) { scaleSpline.SetColor(color); }
};

}  // namespace QVX::Generic

#pragma once
// A score text that pops (grows, or shrinks when inverse, for half a second) whenever
// its text changes, and fades by its alpha.
#include <string>

#include "kit/foundations/guigeneric.h"
#include "kit/foundations/poptext.h"

namespace QVX::Basics {

class GuiScore : public GuiGeneric {
 public:
  bool scaleAnimation = false;
  bool inverseAnimation = false;
  QVX::Generic::PopText scaleSpline;  // the text and its pop

  void StartExtended() override { scaleSpline.Load(GetGameObject(), inverseAnimation ? 0.5f : 1.5f); }
  void UpdateExtended() override;
  void SetText(const std::string& text) { scaleSpline.SetText(text); }
  void SetColor(const engine::Color& color) { scaleSpline.SetColor(color); }
};

}  // namespace QVX::Basics

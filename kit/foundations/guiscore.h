#pragma once
// A score text that pops (grows, or shrinks when inverse, for half a second) whenever
// its text changes, and fades by its alpha.
#include <string>

#include "kit/foundations/guigeneric.h"
#include "kit/foundations/scalepop.h"

namespace engine {
class Text;
}

namespace QVX::Basics {

class GuiScore : public GuiGeneric {
 public:
  static constexpr float POP_WALK = 4000.0f;

  bool scaleAnimation = false;
  bool inverseAnimation = false;
  engine::Handle<engine::Text> textComponent;
  engine::Vector3 baseScale{1.0f};
  QVX::Generic::ScalePop scaleSpline;

  void StartExtended() override;
  void UpdateExtended() override;
  void SetText(const std::string& text);
  void SetColor(const engine::Color& color);
};

}  // namespace QVX::Basics

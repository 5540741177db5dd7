#pragma once
// A screen button hit-tested in viewport space: its position (0..1) and scale give a
// rectangle, tested against the mouse and every touch while the primary button is
// held. One press fires once however many of those points lie inside, and a press
// within 0.1 s of the last is ignored. Only a fully shown button can be pressed.
#include <vector>

#include "kit/foundations/genericbutton.h"

namespace QVX::Generic {

class Button2D : public GenericButton {
 public:
  static constexpr float LOCKOUT = 0.1f;

  bool debugEnabled = false;
  bool buttonActive = true;
  engine::Vector2 scaleFactor{1.0f, 1.0f};
  bool detected = false;
  bool mouseIsOver = false;
  engine::Vector2 mousePosition2D{0.0f};
  engine::Vector2 screenDimensions{0.0f};
  engine::Vector2 mouseInScreenPosition{0.0f};
  engine::Vector2 upLeftLimit{0.0f};
  engine::Vector2 downRightLimit{0.0f};
  float counterBetweenPressions = 0.0f;
  std::vector<engine::Vector2> totalTouchList;

  void Update() override;

 protected:
  bool Inside(const engine::Vector2& point);
};

}  // namespace QVX::Generic

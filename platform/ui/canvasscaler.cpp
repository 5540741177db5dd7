/*
 * Turns a screen size into one scale factor, which Canvas::ScaleFactor uses while this component
 * is enabled. A setter that accepts its value has the canvas on the same object lay out again; a
 * refused value changes nothing.
 */
#include "platform/ui/canvasscaler.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/unitinterval.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  Relayout();
}

void CanvasScaler::SetScaleFactor(float factor) {
  if (!(factor > 0.0f)) {
    Debug::LogError("CanvasScaler '" + Name() + "': scale factor must be above 0, not " + std::to_string(factor));
    return;
  }
  scaleFactor_ = factor;
  Relayout();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
  // The negated tests also refuse NaN. ScaleFactorFor divides by both sides, so neither may be 0.
  if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
    Debug::LogError("CanvasScaler '" + Name() + "': reference resolution must be above 0");
    return;
  }
  reference_ = resolution;
  Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = ClampUnit(match);
  Relayout();
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // A screen without area has no finite logarithm to blend.
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
  // Blending in log space makes a screen twice as wide and half as high scale by 1 at 0.5.
  const float logWidth = std::log2(screen.x / reference_.x);
  const float logHeight = std::log2(screen.y / reference_.y);
  // With the 800 by 600 reference, a 1600 by 600 screen gives logs 1 and 0: match 0 scales by 2,
  // match 1 by 1, and 0.5 by about 1.41.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, match_));
}

void CanvasScaler::Relayout() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SyncLayout();
}

}  // namespace engine

#pragma once
// How a canvas scales with the screen: a constant factor, or relative to a reference
// resolution, matching the width, the height or a blend of both in log space.
#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);  // above 0
  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(const Vector2& resolution);  // both above 0
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // 0 width .. 1 height

  float ScaleFactorFor(const Vector2& screen) const;

 private:
  void Relayout();

  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 reference_{800.0f, 600.0f};
  float match_ = 0.0f;
};

}  // namespace engine

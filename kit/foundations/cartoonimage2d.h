#pragma once
// An image with a fading of its own and a pop from range.x through range.y back to its
// size, restarted on demand.
#include "kit/foundations/scalepop.h"
#include "platform/core/core.h"

namespace engine {
class Image;
}

namespace QVX::Generic {

class CartoonImage2D : public engine::Behaviour {
 public:
  bool scaleAnimation = false;
  engine::Vector2 scaleAnimationRange{0.5f, 1.5f};
  float scaleAnimationSpeed = 2000.0f;
  engine::Handle<engine::Image> imageComponent;
  engine::Vector3 baseScale{1.0f};
  float fading = 1.0f;
  ScalePop scaleSpline;  // built on first use

  void Start() override;
  void Update() override;

  void SetFading(float f);
  float GetFading() const { return fading; }
  void IncrementFading(float f) { SetFading(fading + f); }
  void DecrementFading(float f) { SetFading(fading - f); }
  void RestartScaleAnimation();
  engine::Image* GetImageComponent() const { return imageComponent.Get(); }

 private:
  void BuildPop();
};

}  // namespace QVX::Generic

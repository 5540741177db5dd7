/*
 * Drives an image's scale and alpha each frame: the spline point multiplies the scale read in
 * Start, and the fading is written to the graphic whether or not the scale animation is on.
 */
#include "kit/foundations/cartoonimage2d.h"

#include "kit/foundations/graphicalpha.h"
#include "platform/ui/image.h"

namespace QVX::Generic {

void CartoonImage2D::Start() {
  imageComponent.Reset(GetGameObject().GetComponent<engine::Image>());
  baseScale = GetTransform().LocalScale();
}

void CartoonImage2D::BuildPop() {
  // With the default range and a base x of 2, x starts at 1, passes 3 and ends at 2.
  scaleSpline.Build(engine::Vector3(scaleAnimationRange.x), engine::Vector3(scaleAnimationRange.y),
                    engine::Vector3(1.0f));
}

void CartoonImage2D::Update() {
  if (scaleAnimation) {
    if (!scaleSpline.Built()) BuildPop();
    const engine::Vector3 p = scaleSpline.Step(scaleAnimationSpeed);
    GetTransform().SetLocalScale({p.x * baseScale.x, p.y * baseScale.y, 1.0f});
  }
  QVX::Basics::SetGraphicAlpha(imageComponent.Get(), fading);
}

void CartoonImage2D::SetFading(float f) { fading = engine::Mathf::Clamp01(f); }

void CartoonImage2D::RestartScaleAnimation() {
  if (!scaleAnimation) return;
  if (!scaleSpline.Built()) BuildPop();
  scaleSpline.Restart();
}

}  // namespace QVX::Generic

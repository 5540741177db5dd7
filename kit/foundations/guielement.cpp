/*
 * Drives an image's alpha from the fading every frame, so a fading of 1 draws at alpha 0.5.
 */
#include "kit/foundations/guielement.h"

#include "kit/foundations/graphicalpha.h"
#include "platform/ui/image.h"

namespace QVX::Generic {

void GuiElement::Update() {
  QVX::Basics::SetGraphicAlpha(GetGameObject().GetComponent<engine::Image>(), fading * 0.5f);
}

void GuiElement::SetFadingAndHide(float f, bool increment) {
  // Nothing clamps the sum: 0.1 plus -0.3 gives -0.2, which hides.
  SetFading(f, increment);
  if (fading <= 0.0f) Hide();
  else Show();
}

}  // namespace QVX::Generic

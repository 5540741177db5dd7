#include "kit/foundations/guielement.h"

#include "platform/ui/image.h"

namespace QVX::Generic {

void GuiElement::Update() {
  if (auto* image = GetGameObject().GetComponent<engine::Image>()) {
    engine::Color c = image->GetColor();
    c.a = fading * 0.5f;
    image->SetColor(c);
  }
}

void GuiElement::SetFadingAndHide(float f, bool increment) {
  SetFading(f, increment);
  if (fading <= 0.0f) Hide();
  else Show();
}

}  // namespace QVX::Generic

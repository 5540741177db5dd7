#include "kit/foundations/guiscore.h"

#include "platform/ui/text.h"

namespace QVX::Basics {

void GuiScore::StartExtended() {
  textComponent.Reset(GetGameObject().GetComponent<engine::Text>());
  baseScale = GetTransform().LocalScale();
  const float peak = inverseAnimation ? 0.5f : 1.5f;
  scaleSpline.Build(engine::Vector3(1.0f), engine::Vector3(peak), engine::Vector3(1.0f));
}

void GuiScore::UpdateExtended() {
  if (scaleAnimation && scaleSpline.Built()) {
    const engine::Vector3 p = scaleSpline.Step(POP_WALK);
    GetTransform().SetLocalScale({p.x * baseScale.x, p.y * baseScale.y, 0.0f});
  }
  if (engine::Text* text = textComponent.Get()) {
    engine::Color c = text->GetColor();
    c.a = fading;
    text->SetColor(c);
  }
}

void GuiScore::SetText(const std::string& value) {
  engine::Text* text = textComponent.Get();
  if (!text || text->GetText() == value) return;
  text->SetText(value);
  scaleSpline.Restart();
}

void GuiScore::SetColor(const engine::Color& color) {
  if (engine::Text* text = textComponent.Get()) text->SetColor(color);
}

}  // namespace QVX::Basics

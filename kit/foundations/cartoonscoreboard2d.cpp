/*
 * Shows a score text and pops its scale on a change: SetText restarts the spline, and Update walks
 * it and multiplies the scale read in Start.
 */
#include "kit/foundations/cartoonscoreboard2d.h"

#include "platform/ui/text.h"

namespace QVX::Generic {

void CartoonScoreBoard2D::Start() {
  textComponent.Reset(GetGameObject().GetComponent<engine::Text>());
  baseScale = GetTransform().LocalScale();
  scaleSpline.Build(engine::Vector3(1.0f), engine::Vector3(1.5f), engine::Vector3(1.0f));
}

void CartoonScoreBoard2D::Update() {
  if (!scaleAnimation || !scaleSpline.Built()) return;
  const engine::Vector3 p = scaleSpline.Step(POP_WALK);
  GetTransform().SetLocalScale({p.x * baseScale.x, p.y * baseScale.y, 0.0f});
}

void CartoonScoreBoard2D::SetText(const std::string& value) {
  engine::Text* text = textComponent.Get();
  // An equal text returns early, so a caller may set the score every frame without restarting the
  // pop each time.
  if (!text || text->GetText() == value) return;
  text->SetText(value);
  scaleSpline.Restart();
}

void CartoonScoreBoard2D::SetColor(const engine::Color& color) {
  if (engine::Text* text = textComponent.Get()) text->SetColor(color);
}

}  // namespace QVX::Generic

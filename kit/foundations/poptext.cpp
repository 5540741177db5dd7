/*
 * Load has to come first: it builds the pop and records the resting scale that Step multiplies,
 * and until then Step does nothing.
 */
#include "kit/foundations/poptext.h"

#include "platform/ui/text.h"

namespace QVX::Generic {

void PopText::Load(engine::GameObject& object, float peak) {
  text_.Reset(object.GetComponent<engine::Text>());
  baseScale_ = object.GetTransform().LocalScale();
  // The points are factors, not sizes: with a peak of 1.5, a base x of 2 goes 2, 3, 2.
  pop_.Build(engine::Vector3(1.0f), engine::Vector3(peak), engine::Vector3(1.0f));
}

void PopText::Step(engine::Transform& transform) {
  if (!pop_.Built()) return;
  const engine::Vector3 p = pop_.Step(POP_WALK);
  transform.SetLocalScale({p.x * baseScale_.x, p.y * baseScale_.y, 0.0f});
}

void PopText::SetText(const std::string& value) {
  engine::Text* text = text_.Get();
  // Setting the same text every frame must not restart the pop, or it would never get past its
  // start.
  if (!text || text->GetText() == value) return;
  text->SetText(value);
  pop_.Restart();
}

void PopText::SetColor(const engine::Color& color) {
  if (engine::Text* text = text_.Get()) text->SetColor(color);
}

}  // namespace QVX::Generic

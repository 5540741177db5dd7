#pragma once
// A screen text that pops (a scale pulse through `peak` times its size, half a second)
// whenever its text changes; shared by the score widgets.
#include <string>

#include "kit/foundations/scalepop.h"
#include "platform/core/core.h"

namespace engine {
class Text;
}

namespace QVX::Generic {

class PopText {
 public:
  static constexpr float POP_WALK = 4000.0f;

  // Takes the object's text and size; call on the widget's first frame.
  void Load(engine::GameObject& object, float peak);
  // One pop step: the scale (x, y of the base, z 0) of the pop's point.
  void Step(engine::Transform& transform);
  void SetText(const std::string& text);
  void SetColor(const engine::Color& color);
  engine::Text* Text() const { return text_.Get(); }
  const ScalePop& Pop() const { return pop_; }

 private:
  engine::Handle<engine::Text> text_;
  engine::Vector3 baseScale_{1.0f};
  ScalePop pop_;
};

}  // namespace QVX::Generic

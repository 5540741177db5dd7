#pragma once
// Text placed in the 3D world (damage numbers, name tags); not part of any canvas.
#include <string>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/ui/textanchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  // Layout as authored; headless, nothing is drawn.
  TextAlignment alignment = TextAlignment::Left;
  TextAnchor anchor = TextAnchor::UpperLeft;
  int fontSize = 0;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  engine::Color GetColor() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }

 private:
  std::string text_;
  engine::Color color_ = engine::Color::White();
};

}  // namespace engine

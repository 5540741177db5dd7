#pragma once
// Text placed in the 3D world (damage numbers, name tags); not part of any canvas.
#include <string>

#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

class TextMesh : public Component {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  engine::Color GetColor() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }

 private:
  std::string text_;
  engine::Color color_ = engine::Color::White();
};

}  // namespace engine

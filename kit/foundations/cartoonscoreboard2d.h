#pragma once
// A score text that pops to 1.5 times its size for half a second when its text changes.
#include <string>

#include "kit/foundations/scalepop.h"
#include "platform/core/core.h"

namespace engine {
class Text;
}

namespace QVX::Generic {

class CartoonScoreBoard2D : public engine::Behaviour {
 public:
  static constexpr float POP_WALK = 4000.0f;

  bool scaleAnimation = false;
  engine::Handle<engine::Text> textComponent;
  engine::Vector3 baseScale{1.0f};
  ScalePop scaleSpline;

  void Start() override;
  void Update() override;
  void SetText(const std::string& text);
  void SetColor(const engine::Color& color);
};

}  // namespace QVX::Generic

#pragma once
// A scrolled view's position: 0..1 on each axis (0 is left and bottom).
#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

class ScrollRect : public Component {
 public:
  Vector2 NormalizedPosition() const { return position_; }
  void SetNormalizedPosition(const Vector2& p);  // each axis clamped to 0..1
  float HorizontalNormalizedPosition() const { return position_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
  float VerticalNormalizedPosition() const { return position_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

 private:
  Vector2 position_{0.0f, 1.0f};  // a new view shows its top left
};

}  // namespace engine

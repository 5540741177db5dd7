#pragma once
// Something a canvas would draw: a color (with alpha) and whether pointers stop on it.
#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  engine::Color GetColor() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform& GetRectTransform() const;  // added if the object has none
  Canvas* GetCanvas() const;                // the nearest canvas above, or null

 private:
  engine::Color color_ = engine::Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine

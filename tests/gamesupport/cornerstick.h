#pragma once
// A stick's background for touch tests: 300 x 300 pixels in the lower left corner of
// the canvas, where fingers on it hit its image.
#include "platform/ui/ui.h"

namespace gametest {

inline engine::GameObject* MakeCornerStick(engine::Canvas& canvas, const char* name) {
  engine::GameObject* stick = engine::GameObject::Create(name, &canvas.GetTransform());
  engine::RectTransform& r = engine::RectTransform::Of(*stick);
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({0, 0});
  r.SetPivot({0, 0});
  r.SetSizeDelta({300, 300});
  r.SetAnchoredPosition({0, 0});
  return stick;
}

}  // namespace gametest

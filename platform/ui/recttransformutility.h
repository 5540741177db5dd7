#pragma once
// Screen points against rects. The screen is the overlay canvases' world, seen straight
// along +z, so a point is projected onto the rect's plane along z.
#include "platform/core/mathf.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  // The point in the rect's own space (pivot at the origin); false if the rect's plane
  // is edge-on to the screen or the rect is scaled to nothing.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
};

}  // namespace engine

#pragma once
// What a pointer handler learns about the finger or mouse that reached it.
#include "platform/core/mathf.h"
#include "platform/ui/raycastresult.h"

namespace engine {

struct PointerEventData {
  enum class InputButton { Left, Right, Middle };

  int pointerId = -1;  // a touch's finger id; -1 the mouse
  InputButton button = InputButton::Left;
  Vector2 position{0.0f};       // screen pixels
  Vector2 delta{0.0f};          // since the previous frame
  Vector2 pressPosition{0.0f};  // where the press began
  RaycastResult pointerCurrentRaycast;  // the topmost graphic under the pointer now
};

}  // namespace engine

#pragma once
// One graphic under a screen point.
#include <string>

#include "platform/core/gameobject.h"
#include "platform/core/handle.h"

namespace engine {

struct RaycastResult {
  Handle<GameObject> gameObject;
  std::string name;      // the object's name when it was hit
  int sortingOrder = 0;  // of its canvas
  int depth = 0;         // drawing order within its canvas: higher is on top
  bool IsValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine

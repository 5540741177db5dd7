#pragma once
// Finds the graphics of its canvas under a screen point. Drawing order is depth-first
// hierarchy order (children over their parent, later siblings over earlier ones). Only
// active, enabled raycast targets count, and none below a canvas group that lets
// pointers through or below a disabled nested canvas.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/ui/raycastresult.h"

namespace engine {

class Canvas;
class GameObject;

class GraphicRaycaster : public Component {
 public:
  // Appends the hits, topmost first.
  void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;

 private:
  void Visit(GameObject& object, bool root, bool raycasts, const Vector2& point, int sortingOrder, int& depth,
             std::vector<RaycastResult>& hits) const;
};

}  // namespace engine

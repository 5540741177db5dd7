/*
 * Walks the canvas's object tree in drawing order, gathers the graphics that contain the point,
 * then reverses them so the topmost comes first. One depth counter and one hit list are shared by
 * the whole walk. The permission to be hit is passed by value instead, so a group that blocks one
 * branch leaves its siblings alone.
 */
#include "platform/ui/graphicraycaster.h"

#include <algorithm>

#include "platform/core/gameobject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvasgroup.h"
#include "platform/ui/graphic.h"
#include "platform/ui/recttransformutility.h"

namespace engine {

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
  const Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  GameObject& root = GetGameObject();
  const Transform* above = root.GetTransform().Parent();
  // The walk starts at the canvas object, so groups on its ancestors have to be asked here.
  const bool raycasts = !above || CanvasGroup::AllowsRaycasts(above->GetGameObject());
  std::vector<RaycastResult> hits;
  int depth = 0;
  Visit(root, true, raycasts, screenPoint, canvas->SortingOrder(), depth, hits);
  // Only the local hits are reversed; results the caller already had keep their order.
  std::reverse(hits.begin(), hits.end());
  results.insert(results.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::Visit(GameObject& object, bool root, bool raycasts, const Vector2& point, int sortingOrder,
                             int& depth, std::vector<RaycastResult>& hits) const {
  if (!object.ActiveInHierarchy()) return;
  if (!root)
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
  // A blocked branch is still walked, because its graphics take up depth numbers.
  raycasts = raycasts && CanvasGroup::OwnAllowsRaycasts(object);

  // Taken first: a rect added on demand changes the component list.
  std::vector<Handle<Component>> graphics;
  for (const auto& c : object.Components())
    if (dynamic_cast<Graphic*>(c.get())) graphics.emplace_back(c.get());
  for (const Handle<Component>& h : graphics) {
    const auto* g = dynamic_cast<const Graphic*>(h.Get());
    if (!g) continue;
    // Counted before the tests, so a skipped graphic leaves a gap: if the second of three is no
    // target, the hits get depths 0 and 2.
    const int d = depth++;
    if (!raycasts || !g->Enabled() || !g->RaycastTarget()) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(g->GetRectTransform(), point)) continue;
    hits.push_back({Handle<GameObject>(&object), object.Name(), sortingOrder, d});
  }

  const std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) Visit(child->GetGameObject(), false, raycasts, point, sortingOrder, depth, hits);
}

}  // namespace engine

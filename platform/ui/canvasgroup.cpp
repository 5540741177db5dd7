/*
 * Answers whether the groups on an object and its parents let it take input or stop pointers. A
 * disabled group has no say, and an object without groups is allowed.
 */
#include "platform/ui/canvasgroup.h"

#include "platform/core/gameobject.h"
#include "platform/ui/unitinterval.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = ClampUnit(alpha); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const CanvasGroup* g : object.GetComponentsInParent<CanvasGroup>(true))
    if (g->Enabled() && !g->interactable_) return false;
  return true;
}

bool CanvasGroup::OwnAllowsRaycasts(const GameObject& object) {
  for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
    if (g->Enabled() && !g->blocksRaycasts_) return false;
  return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  // Goes up one object at a time, so a single forbidding group at any height gives false.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (!OwnAllowsRaycasts(t->GetGameObject())) return false;
  return true;
}

}  // namespace engine

/*
 * Tracks a left-button press and combines the widget's own switch with its canvas groups.
 */
#include "platform/ui/selectable.h"

#include "platform/core/gameobject.h"
#include "platform/ui/canvasgroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left && IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  // Does not ask IsInteractable, so a widget made non-interactable during a press can still be
  // released.
  if (eventData.button == PointerEventData::InputButton::Left) pressed_ = false;
}

}  // namespace engine

/*
 * Turns a left click into onClick, dropping it while the button is inactive, disabled or not
 * interactable.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine

/*
 * Flips the switch on a left click while it is active and interactable; listeners hear only real
 * changes, after the new value is stored.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine

/*
 * Turns the base button's pressed state into press and release events, fired only when a call
 * really changes that state.
 */
#include "scenes/gameplay/holdbutton.h"

namespace scenes {

void Holdbutton::OnPointerDown(const engine::PointerEventData& eventData) {
  const bool was = IsPressed();
  Button::OnPointerDown(eventData);
  if (!was && IsPressed()) onPress.Invoke();
}

void Holdbutton::OnPointerUp(const engine::PointerEventData& eventData) {
  const bool was = IsPressed();
  Button::OnPointerUp(eventData);
  if (was && !IsPressed()) onRelease.Invoke();
}

void Holdbutton::OnDisable() {
  // Read before the base call, which may clear it.
  const bool was = IsPressed();
  Button::OnDisable();
  if (was) onRelease.Invoke();
}

}  // namespace scenes

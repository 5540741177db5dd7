#pragma once
// The base of every widget that takes input. It is the press target of its object, so a
// press lands on the widget even when a parent also takes presses.
#include "platform/core/component.h"
#include "platform/ui/pointerhandlers.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable itself and not inside a canvas group that forbids interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }  // a pointer went down on it and is not up yet

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine

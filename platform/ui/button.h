#pragma once
// A button: a click on it, while it is interactable, calls the onClick listeners.
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine

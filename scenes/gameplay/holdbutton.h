#pragma once
// A HUD button that acts while it is held: onPress when a finger goes down on it and
// onRelease when that finger lifts. A button switched off while held counts as
// released, so a hidden control never stays held.
#include "platform/ui/button.h"
#include "platform/ui/event.h"

namespace scenes {

class Holdbutton : public engine::Button {
 public:
  engine::Event<> onPress;
  engine::Event<> onRelease;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnDisable() override;
};

}  // namespace scenes

#pragma once
// An on/off switch; a click flips it. onValueChanged hears every change of isOn.
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  bool isOn_ = true;
};

}  // namespace engine

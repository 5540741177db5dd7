#pragma once
// The shape of the small button components: on its first frame each adds its click
// handler to the button on its own object.
#include "platform/core/core.h"
#include "platform/ui/button.h"

class HubButtonHandler : public engine::Behaviour {
 public:
  void Start() override;

 protected:
  virtual void Click() = 0;
  engine::Button* OwnButton() const { return GetComponent<engine::Button>(); }
};

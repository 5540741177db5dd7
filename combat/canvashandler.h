#pragma once
// Switches its canvas's drawing and input with its object.
#include "platform/core/core.h"

class Canvashandler : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Switch(bool on);
};

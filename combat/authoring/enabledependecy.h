#pragma once
// Whenever its object is switched on, so is the object that belongs with it.
#include "platform/core/core.h"

class Enabledependecy : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Objecttoenable;

  void OnEnable() override { engine::SetShown(Objecttoenable, true); }
};

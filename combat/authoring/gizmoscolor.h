#pragma once
// An editor marker: a sphere of `Radius` drawn in the editor only; nothing at run time.
#include "platform/core/core.h"

class Gizmoscolor : public engine::Behaviour {
 public:
  engine::Color Gizmoscolornew = engine::Color::White();
  float Radius = 5.0f;
};

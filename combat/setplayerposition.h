#pragma once
// A marker that puts the first-person player where it stands on its first frame.
#include "platform/core/core.h"

class Setplayerposition : public engine::Behaviour {
 public:
  void Start() override;
};

#pragma once
// The rig gun's sight: hidden until the gun's clips show it.
#include "platform/core/core.h"

namespace rig {

class Collimator : public engine::Behaviour {
 public:
  void Start() override { GetGameObject().SetActive(false); }
};

}  // namespace rig

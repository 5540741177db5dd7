#pragma once
// Moves its object to the world origin on its first frame (authoring placement aid).
#include "platform/core/core.h"

namespace QVX::Armory {

class ZeroRepositioner : public engine::Behaviour {
 public:
  void Start() override { GetTransform().SetPosition(engine::Vector3(0.0f)); }
};

}  // namespace QVX::Armory

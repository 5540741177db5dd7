#pragma once
// A billboard that turns about the vertical axis only, to face the camera's heading.
#include "platform/core/core.h"

namespace QVX::Armory {

class SimpleFaceCamera : public engine::Behaviour {
 public:
  engine::Vector3 fixedRotation{0.0f};
  void Update() override;
};

}  // namespace QVX::Armory

#pragma once
// Scales a bone after the animation has posed it: its first-frame scale times a factor.
#include "platform/core/core.h"

namespace QVX::Basics {

class BonesLateScaler : public engine::Behaviour {
 public:
  float scaleMultiplier = 1.0f;
  engine::Vector3 baseScale{1.0f};
  void Start() override { baseScale = GetTransform().LocalScale(); }
  void LateUpdate() override { GetTransform().SetLocalScale(baseScale * scaleMultiplier); }
};

}  // namespace QVX::Basics

#pragma once
// One section of a skid-mark strip: where it lies, how dark, and the mark before it.
#include "platform/core/mathf.h"

namespace QVX::Garage {

struct SkidMarkSection {
  engine::Vector3 pos{0.0f};
  engine::Vector3 normal{0.0f};
  engine::Vector4 tangent{0.0f};
  engine::Vector3 posl{0.0f};
  engine::Vector3 posr{0.0f};
  float intensity = 0.0f;
  int lastIndex = -1;  // the previous mark's number, -1 for a strip's first
};

}  // namespace QVX::Garage

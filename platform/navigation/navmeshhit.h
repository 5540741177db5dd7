#pragma once
// What a navigation mesh query found.
#include "platform/core/mathf.h"

namespace engine {

struct NavMeshHit {
  Vector3 position{0.0f};
  Vector3 normal{0.0f};  // surface up for samples, the wall's outward normal for rays
  float distance = 0.0f;
  int mask = 0;          // area bit of the polygon found
  bool hit = false;
};

}  // namespace engine

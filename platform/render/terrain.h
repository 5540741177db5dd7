#pragma once
// A terrain's drawing distances: its detail objects (grass, stones) and its trees.
#include "platform/core/component.h"

namespace engine {

class Terrain : public Component {
 public:
  float detailObjectDistance = 80.0f;
  float detailObjectDensity = 1.0f;
  float treeDistance = 5000.0f;
};

}  // namespace engine

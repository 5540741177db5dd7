#pragma once
// The helicopter's route over the combat map: where it starts for each level (and for
// each drop point of a match), the way it flies, and its speeds. It comes in over the
// northern streets and crosses the town southwards, so the paratroopers land on the map.
#include <vector>

#include "platform/core/mathf.h"

namespace scenes {

struct DropRoute {
  std::vector<engine::Vector3> startPoints;  // by level - 1, and by drop point of a match
  engine::Vector3 heading{0.0f, 0.0f, -1.0f};
  float height = 150.0f;
  // Metres per physics step: while dropping, and after the player's jump.
  float waveSpeed = 0.1f;
  float leavingSpeed = 0.4f;
};

const DropRoute& AuthoredDropRoute();

}  // namespace scenes

#include "scenes/gameplay/droproute.h"

#include "combat/levelcount.h"

namespace scenes {

namespace {

constexpr int kDropPoints = 25;  // a match picks one of these
constexpr float kNorth = 170.0f;
constexpr float kSpan = 120.0f;  // the starts lie between x = -120 and x = 120

DropRoute MakeRoute() {
  DropRoute route;
  const int points = kLevelCount > kDropPoints ? kLevelCount : kDropPoints;
  for (int i = 0; i < points; ++i) {
    // Levels walk across the north side in steps of 7 columns, so neighbours differ.
    const int column = (i * 7) % points;
    const float x = -kSpan + 2.0f * kSpan * static_cast<float>(column) / static_cast<float>(points - 1);
    route.startPoints.push_back({x, route.height, kNorth});
  }
  return route;
}

}  // namespace

const DropRoute& AuthoredDropRoute() {
  static const DropRoute route = MakeRoute();
  return route;
}

}  // namespace scenes

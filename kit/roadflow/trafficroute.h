#pragma once
// The coarse route through a chain of points: cumulative straight distances and a
// Catmull-Rom lookup by distance, wrapping over the chain. The spline samples it into
// evenly spaced points; the path drawer caches it the same way.
#include <vector>

#include "platform/core/mathf.h"

namespace QVX::Roadflow {

struct TrafficRoute {
  int numPoints = 0;
  std::vector<engine::Vector3> points;  // numPoints + 1, the first again at the end
  std::vector<float> distances;         // numPoints + 1, cumulative
  float Length = 0.0f;
  int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
  float i = 0.0f;
  engine::Vector3 P0{0.0f}, P1{0.0f}, P2{0.0f}, P3{0.0f};

  void CachePositionsAndDistances(const std::vector<engine::Vector3>& chain);
  // The point at `dist` along the route; the route's start when it has no length.
  engine::Vector3 GetRoutePosition(float dist, bool smoothRoute = true);
  static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    const engine::Vector3& p3, float t);
};

}  // namespace QVX::Roadflow

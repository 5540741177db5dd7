/*
 * Turns a chain of points into a table of running distances and answers which position lies a
 * given distance along it. The table has to be built first; each lookup then wraps the distance
 * over the total length, finds the segment that holds it and interpolates there. A lookup leaves
 * its indices, fraction and control points in the members, so the next one on the same object
 * overwrites them.
 */
#include "kit/roadflow/trafficroute.h"

namespace QVX::Roadflow {

using engine::Vector3;

void TrafficRoute::CachePositionsAndDistances(const std::vector<Vector3>& chain) {
  numPoints = static_cast<int>(chain.size());
  points.assign(chain.size() + 1, Vector3(0.0f));
  distances.assign(chain.size() + 1, 0.0f);
  Length = 0.0f;
  if (chain.empty()) return;
  float sum = 0.0f;
  // Runs one step past the chain so the closing segment counts: (0,0,0), (3,0,0), (3,4,0) give
  // distances 0, 3, 7, 12 and Length 12.
  for (size_t j = 0; j <= chain.size(); ++j) {
    points[j] = chain[j % chain.size()];
    distances[j] = sum;
    sum += engine::Vec3::Distance(chain[j % chain.size()], chain[(j + 1) % chain.size()]);
  }
  Length = distances.back();
}

Vector3 TrafficRoute::GetRoutePosition(float dist, bool smoothRoute) {
  if (Length == 0.0f && !distances.empty()) Length = distances.back();
  // Without a length there is nothing to wrap over; the start stands for the route.
  if (numPoints <= 0 || !(Length > 0.0f)) return points.empty() ? Vector3(0.0f) : points.front();
  dist = engine::Mathf::Repeat(dist, Length);
  int k = 0;
  while (k < numPoints && distances[static_cast<size_t>(k)] < dist) ++k;
  const int n = numPoints;
  // At dist 0, k stays 0 and this wraps to the last point; the fraction is then 1, which still
  // yields points[0].
  p1n = (n + k - 1) % n;
  p2n = k;
  // Equal ends (a zero-length segment) give 0, never a NaN.
  i = engine::Mathf::InverseLerp(distances[static_cast<size_t>(p1n)], distances[static_cast<size_t>(k)], dist);
  if (smoothRoute) {
    p0n = (n + k - 2) % n;
    p2n = k % n;
    p3n = (k + 1) % n;
    P0 = points[static_cast<size_t>(p0n)];
    P1 = points[static_cast<size_t>(p1n)];
    P2 = points[static_cast<size_t>(p2n)];
    P3 = points[static_cast<size_t>(p3n)];
    return CatmullRom(P0, P1, P2, P3, i);
  }
  return engine::Vec3::Lerp(points[static_cast<size_t>(p1n)], points[static_cast<size_t>(k)], i);
}

Vector3 TrafficRoute::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between, so neighbouring
  // segments meet.
  return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace QVX::Roadflow

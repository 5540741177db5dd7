#include "platform/rooms/interest.h"

namespace engine::interest {
namespace {

float DistanceSquared(const Vector3& a, const Vector3& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

// Squared metres: a member's every delivery weighs each body, so no root is taken.
double IntervalAtSquared(float metres2) {
  if (metres2 <= kNearMetres * kNearMetres) return 0.0;
  return metres2 <= kMidMetres * kMidMetres ? kMidInterval : kFarInterval;
}

}  // namespace

double IntervalAt(float metres) { return metres <= 0.0f ? 0.0 : IntervalAtSquared(metres * metres); }

bool Due(const Vector3* member, const Vector3& now, const Vector3& lastSent, double sinceSent) {
  if (!member || DistanceSquared(now, lastSent) > kJumpMetres * kJumpMetres) return true;
  // A hair under the interval, so a place sent on every tick of a rate is not held a tick.
  return sinceSent >= IntervalAtSquared(DistanceSquared(*member, now)) - 1e-6;
}

}  // namespace engine::interest

#include "platform/rooms/interest.h"

namespace engine::interest {

double IntervalAt(float metres) {
  if (metres <= kNearMetres) return 0.0;
  return metres <= kMidMetres ? kMidInterval : kFarInterval;
}

bool Due(const Vector3* member, const Vector3& now, const Vector3& lastSent, double sinceSent) {
  if (!member || Vec3::Distance(now, lastSent) > kJumpMetres) return true;
  // A hair under the interval, so a place sent on every tick of a rate is not held a tick.
  return sinceSent >= IntervalAt(Vec3::Distance(*member, now)) - 1e-6;
}

}  // namespace engine::interest

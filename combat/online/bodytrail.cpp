#include "combat/online/bodytrail.h"

#include <algorithm>
#include <cmath>

using namespace engine;

bool BodyTrail::CanMove(const Vector3& moved, double seconds) {
  const double t = std::max(seconds, 0.0);
  const double across = std::sqrt(static_cast<double>(moved.x) * moved.x + static_cast<double>(moved.z) * moved.z);
  return across <= kRunsAtMost * t + kSlack && std::fabs(moved.y) <= kFallsAtMost * t + kSlack;
}

void BodyTrail::FlightSeen(double now, bool fightStarted) {
  if (fightStarted && !flightAt_) flightAt_ = now;
}

void BodyTrail::See(const Vector3& at, double now, bool fightStarted, std::optional<float> aboveGround) {
  trusted_ = seen_ && CanMove(at - last_, now - lastAt_);
  seen_ = true;
  last_ = at;
  lastAt_ = now;
  FlightSeen(now, fightStarted);
  if (!flightAt_ || cameDown_ || !aboveGround) return;  // below the map: waiting or riding
  if (*aboveGround > kInAir && now - *flightAt_ >= kShortestRide) airSeen_ = true;
  else if (airSeen_ && *aboveGround <= kOnGround) cameDown_ = true;
}

void BodyTrail::Stays(double now, bool fightStarted) {
  FlightSeen(now, fightStarted);
  if (seen_ && !trusted_ && now - lastAt_ >= kSeenAgainAfter) trusted_ = true;
}

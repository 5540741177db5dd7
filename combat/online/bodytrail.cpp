/*
 * Judges from successive sightings whether a body's position can be believed and whether it has
 * landed after the flight. See tests each move against the last sighting; Stays restores trust
 * once no newer sighting has come for long enough.
 */
#include "combat/online/bodytrail.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

double Across(const Vector3& v) { return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.z) * v.z); }

}  // namespace

bool BodyTrail::CanMove(const Vector3& moved, double seconds) {
  const double t = std::max(seconds, 0.0);
  // Sideways and vertical travel have separate limits, so a long fall doesn't excuse a long run.
  return Across(moved) <= kRunsAtMost * t + kSlack && std::fabs(moved.y) <= kFallsAtMost * t + kSlack;
}

void BodyTrail::FlightSeen(double now, bool fightStarted) {
  if (fightStarted && !flightAt_) flightAt_ = now;
}

void BodyTrail::See(const Vector3& at, double now, bool fightStarted, std::optional<float> aboveGround) {
  // Must run before last_ and lastAt_ are overwritten; a first sighting has nothing to compare
  // with and starts untrusted.
  trusted_ = seen_ && CanMove(at - last_, now - lastAt_);
  seen_ = true;
  last_ = at;
  lastAt_ = now;
  FlightSeen(now, fightStarted);
  if (cameDown_) return;
  if (!flightAt_ || now - *flightAt_ < kShortestRide) {
    waitedAt_ = at;
    return;
  }
  if (!aboveGround || *aboveGround > kOnGround) return;  // riding, falling, or below the map
  if (waitedAt_ && Across(at - *waitedAt_) <= kAwayFromWaiting) return;
  // The landing puts the body there at once: where it comes down is where it is.
  cameDown_ = true;
  trusted_ = true;
}

void BodyTrail::Stays(double now, bool fightStarted) {
  FlightSeen(now, fightStarted);
  if (seen_ && !trusted_ && now - lastAt_ >= kSeenAgainAfter) trusted_ = true;
}

#include "combat/online/bodytrail.h"

#include <algorithm>
#include <cmath>

using namespace engine;

bool BodyTrail::CanMove(const Vector3& moved, double seconds) {
  const double t = std::max(seconds, 0.0);
  const double across = std::sqrt(static_cast<double>(moved.x) * moved.x + static_cast<double>(moved.z) * moved.z);
  return across <= kRunsAtMost * t + kSlack && std::fabs(moved.y) <= kFallsAtMost * t + kSlack;
}

void BodyTrail::See(const Vector3& at, double now, bool fightStarted, bool overMap) {
  trusted_ = seen_ && CanMove(at - last_, now - lastAt_);
  seen_ = true;
  last_ = at;
  lastAt_ = now;
  if (!fightStarted || cameDown_) return;
  if (!overMap) rideSeen_ = true;
  else if (rideSeen_) cameDown_ = true;
}

void BodyTrail::Stays(double now) {
  if (seen_ && !trusted_ && now - lastAt_ >= kSeenAgainAfter) trusted_ = true;
}

#pragma once
// Another player's body as this client has seen it go: whether it has come down into the
// fight, and whether its last place is one it could have got to. Every player waits and
// rides far below the map (its body falls through the waiting area, which has no
// ground) and comes down onto the map at its landing; a body that was never seen below
// the map after the flight began here, then over it, has not left the waiting area or
// the helicopter. A place further from the last than a body runs or falls meanwhile is
// not where the body is until it is seen there again.
#include "platform/core/mathf.h"

class BodyTrail {
 public:
  static constexpr float kRunsAtMost = 12.0f;   // m/s across the ground: the run, with room to spare
  static constexpr float kFallsAtMost = 60.0f;  // m/s up or down: the landing's fall, a jump
  static constexpr float kSlack = 2.0f;         // places sent a moment apart may arrive bunched
  static constexpr double kSeenAgainAfter = 1.0;  // a standing body's place is told again this often

  // A new place of the body at `now` (seconds). `fightStarted`: this client's flight has
  // begun; `overMap`: the map's ground lies straight below the place.
  void See(const engine::Vector3& at, double now, bool fightStarted, bool overMap);
  // The body stands where it was at `now`.
  void Stays(double now);

  bool CameDown() const { return cameDown_; }
  // Where the body is, when that can be trusted; null after a jump until seen there again.
  const engine::Vector3* Trusted() const { return trusted_ ? &last_ : nullptr; }

  // A move of `moved` in `seconds` that a body can make.
  static bool CanMove(const engine::Vector3& moved, double seconds);

 private:
  bool seen_ = false;
  bool trusted_ = false;
  engine::Vector3 last_{0.0f};
  double lastAt_ = 0.0;
  bool rideSeen_ = false;  // below the map since the flight began
  bool cameDown_ = false;
};

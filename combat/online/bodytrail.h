#pragma once
// Another player's body as this client has seen it go: whether it has come down into the
// fight, and whether its last place is one it could have got to. Until its player lands,
// a body stands in the waiting area or rides out of sight (its copies see it stand where
// it waited, or fall far below the map); the landing puts it above the map, from where it
// falls onto the ground. What every client sees of that, however little of the fall
// reached it, is the body on the map's ground away from where it waited: seen there, no
// sooner than the shortest ride from the flight's start here, it has come down, and is
// where it was seen come down however it got there. Afterwards a place
// further from the last than a body runs or falls meanwhile (across, or straight up or
// down) is not where the body is until it is seen there again.
#include <optional>

#include "platform/core/mathf.h"

class BodyTrail {
 public:
  static constexpr float kRunsAtMost = 12.0f;     // m/s across the ground: the run, with room to spare
  static constexpr float kFallsAtMost = 60.0f;    // m/s up or down: the landing's fall, a jump
  static constexpr float kSlack = 2.0f;           // places sent a moment apart may arrive bunched
  static constexpr double kSeenAgainAfter = 1.0;  // a standing body's place is told again this often
  static constexpr float kOnGround = 2.0f;        // a standing body's middle above its feet, and some
  // Further across than a body shifts where it waits; a landing comes down anywhere on the map.
  static constexpr float kAwayFromWaiting = 5.0f;
  // The quickest jump and fall take 11 s from the flight's start; the flights of two
  // clients begin a few seconds apart. Until then a body is where it waits, however it moves.
  static constexpr double kShortestRide = 5.0;

  // A new place of the body at `now` (seconds). `fightStarted`: this client's flight has
  // begun; `aboveGround`: how high the place is over the map's ground straight below it
  // (none: no ground below).
  void See(const engine::Vector3& at, double now, bool fightStarted, std::optional<float> aboveGround);
  // The body stands where it was at `now`.
  void Stays(double now, bool fightStarted);

  bool CameDown() const { return cameDown_; }
  // Its ride here began long enough ago by `now` that it could have come down, whether or
  // not a place of it on the ground has arrived.
  bool MayHaveLanded(double now) const { return flightAt_ && now - *flightAt_ >= kShortestRide; }
  // Where the body is, when that can be trusted; null after a jump until seen there again.
  const engine::Vector3* Trusted() const { return trusted_ ? &last_ : nullptr; }

  // A move of `moved` in `seconds` that a body can make.
  static bool CanMove(const engine::Vector3& moved, double seconds);

 private:
  void FlightSeen(double now, bool fightStarted);

  bool seen_ = false;
  bool trusted_ = false;
  engine::Vector3 last_{0.0f};
  double lastAt_ = 0.0;
  std::optional<double> flightAt_;            // when this client first saw the flight begun
  std::optional<engine::Vector3> waitedAt_;   // its last place while it could still be waiting
  bool cameDown_ = false;
};

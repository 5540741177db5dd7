// How another player's body is seen to come down, with the clock in the test's hand.
#include "combat/online/bodytrail.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::Vector3;

namespace {

// A place seen at a moment: its height over the ground below, none where there is none.
struct Seen {
  double at;
  Vector3 place;
  std::optional<float> aboveGround;
};

bool CameDownAfter(const std::vector<Seen>& places, double flightAt) {
  BodyTrail trail;
  for (const Seen& s : places) trail.See(s.place, s.at, s.at >= flightAt, s.aboveGround);
  return trail.CameDown();
}

// Whatever of its fall reached this client, a body seen on the map's ground away from where
// it waited, no sooner than the shortest ride, has come down; one that stays or shifts
// where it waited, or lands sooner, has not.
TEST(BodyTrail, ABodyComesDownWhenSeenOnTheGroundAwayFromWhereItWaited) {
  const Vector3 waited{10, 1, 10};
  const Vector3 landed{80, 1, -60};
  const double ride = BodyTrail::kShortestRide;
  struct Case {
    const char* what;
    std::vector<Seen> places;
    bool down;
  } cases[] = {
      {"its whole fall seen", {{0, waited, 1}, {ride + 6, landed + Vector3{0, 10, 0}, 10}, {ride + 7, landed, 1}}, true},
      {"only its place on the ground", {{0, waited, 1}, {ride + 7, landed, 1}}, true},
      {"seen from a waiting area below the map", {{0, {-250, -2000, 10}, std::nullopt}, {ride + 7, landed, 1}}, true},
      {"standing where it waited", {{0, waited, 1}, {ride + 7, waited, 1}}, false},
      {"shifted where it waited", {{0, waited, 1}, {ride + 7, waited + Vector3{1.5f, 0, 0}, 1}}, false},
      {"walking off while the flights begin", {{0, waited, 1}, {ride - 1, landed, 1}}, false},
      {"still in the air", {{0, waited, 1}, {ride + 7, landed + Vector3{0, 10, 0}, 10}}, false},
      {"below the map", {{0, waited, 1}, {ride + 7, landed - Vector3{0, 100, 0}, std::nullopt}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CameDownAfter(c.places, 0.0), c.down) << c.what;
  // The landing puts the body on the ground at once, from wherever it waited: it is where
  // it was seen come down, for a claim fired as it lands.
  BodyTrail trail;
  trail.See({-250, -20000, 10}, 0.0, false, std::nullopt);
  trail.Stays(0.1, true);  // the flight begins here
  trail.See(landed, ride + 7, true, 1.0f);
  ASSERT_TRUE(trail.CameDown());
  EXPECT_NE(trail.Trusted(), nullptr);
}

// A place that jumps further than a body runs or falls, across or straight up or down, is
// not where the body is until it is seen there again.
TEST(BodyTrail, APlaceThatJumpsIsTrustedOnlyOnceSeenThereAgain) {
  const Vector3 from{0, 1, 0};
  for (const Vector3& jump : {Vector3{200, 1, 0}, Vector3{0, 121, 0}, Vector3{0, -119, 0}}) {
    BodyTrail trail;
    trail.See(from, 0.0, true, 1.0f);
    trail.See(from + Vector3{1, 0, 0}, 0.2, true, 1.0f);
    ASSERT_NE(trail.Trusted(), nullptr);
    trail.See(jump, 0.4, true, std::nullopt);
    EXPECT_EQ(trail.Trusted(), nullptr) << jump.x << " " << jump.y;
    trail.Stays(0.41 + BodyTrail::kSeenAgainAfter, true);
    EXPECT_NE(trail.Trusted(), nullptr) << jump.x << " " << jump.y;
  }
}

}  // namespace

// The math helpers, with the engine's conventions game code expects.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/mathf.h"
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// Checks the scalar, vector, colour and quaternion helpers by value, mostly by looping over small
// tables of inputs and expected results. In the Case3 rows a, b and c stand for the arguments in
// call order, and a helper that takes two leaves c unused at 0. Expected values are compared
// exactly where the result must be exact, and within a tolerance where rounding may show. The
// rotation tests turn known axes and look where they land, or compare whole rotations, since one
// rotation can be written as several sets of angles. No test leaves state behind for another.
struct Case3 {
  float a, b, c, expected;
};

TEST(Mathf, ClampTestsTheMinimumFirstThenTheMaximum) {
  // With reversed bounds the order of the two tests decides the answer: 5 in [10, 0] is below 10
  // and gives 10 at once, though it is also above 0.
  const Case3 cases[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
      // reversed bounds: below the minimum gives the minimum, else above the maximum gives it
      {5, 10, 0, 10}, {-5, 10, 0, 10}, {15, 10, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Clamp(c.a, c.b, c.c), c.expected) << c.a << " in [" << c.b << ", " << c.c << "]";
    // The same rows go through the int overload; all the values are whole, so the casts lose
    // nothing.
    EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.a), static_cast<int>(c.b), static_cast<int>(c.c)),
              static_cast<int>(c.expected));
  }
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, LerpClampsTAndLerpUnclampedDoesNot) {
  // A t of -1 acts as 0 and a t of 2 as 1. The last row runs downwards: 10 + (0 - 10) * 0.25 =
  // 7.5.
  const Case3 clamped[] = {{0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}};
  for (const auto& c : clamped) EXPECT_EQ(Mathf::Lerp(c.a, c.b, c.c), c.expected) << c.c;
  // Without the clamp the line is extended past its ends: 0 + (10 - 0) * 2 = 20.
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, -1), -10.0f);
  EXPECT_TRUE(Near(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 3.0f), {2, 4, 6}));
  EXPECT_TRUE(Near(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, -3.0f), {0, 0, 0}));
  EXPECT_TRUE(Near(Vec3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 2.0f), {4, 8, 12}));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
}

TEST(Mathf, InverseLerpOfEqualEndsIsZeroAndOtherwiseClamped) {
  // Equal ends would divide by zero, so the answer is fixed at 0 even when the value equals them.
  // Reversed ends work too: (2.5 - 10) / (0 - 10) = 0.75.
  const Case3 cases[] = {{5, 5, 7, 0}, {5, 5, 5, 0}, {0, 10, 5, 0.5f}, {0, 10, 20, 1}, {0, 10, -3, 0}, {10, 0, 2.5f, 0.75f}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::InverseLerp(c.a, c.b, c.c), c.expected) << c.a << "," << c.b << "," << c.c;
}

TEST(Mathf, NormalizingAZeroOrTinyVectorGivesZero) {
  EXPECT_EQ(Vec3::Normalize({0, 0, 0}), Vector3(0.0f));
  // The length here is not zero but is below the cutoff, so the result must be exactly zero and
  // not a unit vector blown up from rounding noise.
  EXPECT_EQ(Vec3::Normalize({1e-7f, 0, 0}), Vector3(0.0f));
  EXPECT_TRUE(Near(Vec3::Normalize({3, 0, 4}), {0.6f, 0, 0.8f}));
  EXPECT_EQ(Vec2::Normalize({0, 0}), Vector2(0.0f));
  EXPECT_FLOAT_EQ(Vec2::Magnitude(Vec2::Normalize({-5, 12})), 1.0f);
  // A zero vector has no direction, and dividing by its length would give NaN. Only the absence of
  // NaN is pinned here, not the angle itself.
  EXPECT_FALSE(std::isnan(Vec3::Angle({0, 0, 0}, {1, 0, 0})));
}

TEST(Mathf, SignOfZeroIsOne) {
  // Negative zero compares equal to zero, so a test of the form v >= 0 gives 1 for both zeros.
  const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {2.5f, 1.0f}, {-0.001f, -1.0f}};
  for (auto [v, s] : cases) EXPECT_EQ(Mathf::Sign(v), s) << v;
}

TEST(Mathf, RepeatAndPingPong) {
  // Unlike fmod, a negative value wraps up into the range, so -1 over 5 gives 4. The length itself
  // wraps to 0, and a zero length gives 0 and not NaN.
  const Case3 repeat[] = {{7, 5, 0, 2}, {-1, 5, 0, 4}, {5, 5, 0, 0}, {2.5f, 0, 0, 0}, {12.5f, 5, 0, 2.5f}};
  for (const auto& c : repeat) EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a << " % " << c.b;
  // Over a length of 2 the pattern repeats each 4: 3 is on the way back and gives 4 - 3 = 1, 5
  // wraps to 1, and -1 wraps to 3 and so gives 1.
  const Case3 pingpong[] = {{0, 2, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 2}, {3, 2, 0, 1}, {4, 2, 0, 0}, {5, 2, 0, 1},
                            {-1, 2, 0, 1}, {1, 0, 0, 0}};
  for (const auto& c : pingpong) EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a << " over " << c.b;
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
  // The step is a distance, so its direction comes from the target: 10 towards 0 by 4 gives 6.
  // From 9 only 1 is left, so a step of 3 lands on 10 and not on 12.
  const Case3 cases[] = {{0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 4, 6}, {5, 5, 1, 5}, {0, -10, 20, -10}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected) << c.a << "->" << c.b;
  EXPECT_TRUE(Near(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
  // The distance is 5, shorter than the step of 6, so the result is the target. The next check has
  // no distance at all, where dividing by the length would fail.
  EXPECT_TRUE(Near(Vec3::MoveTowards({0, 0, 0}, {0, 3, 4}, 6), {0, 3, 4}));
  EXPECT_TRUE(Near(Vec3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), {1, 1, 1}));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershooting) {
  struct DampCase {
    float from, to, smoothTime;
  };
  for (const DampCase& c : {DampCase{0, 10, 0.3f}, DampCase{10, -5, 0.1f}, DampCase{3, 3, 1.0f}}) {
    float x = c.from, v = 0.0f;
    bool overshot = false;
    for (int i = 0; i < 500; ++i) {
      // The same v goes into each step, so the velocity carries over from one to the next. The 500
      // steps of 0.02 make 10 seconds, ten times the longest smoothTime in the table.
      x = Mathf::SmoothDamp(x, c.to, v, c.smoothTime, Mathf::Infinity, 0.02f);
      // Which side counts as overshooting depends on the direction of travel; the 1e-5 leaves room
      // for float rounding at the target.
      overshot |= c.to >= c.from ? x > c.to + 1e-5f : x < c.to - 1e-5f;
    }
    EXPECT_NEAR(x, c.to, 1e-3f) << c.from << "->" << c.to;
    EXPECT_NEAR(v, 0.0f, 1e-2f);
    EXPECT_FALSE(overshot);
  }
  // The speed limit holds.
  float x = 0.0f, v = 0.0f;
  // The target is 100 away, but 5 units a second for 0.1 seconds allow a move of 0.5 at most.
  x = Mathf::SmoothDamp(x, 100.0f, v, 0.1f, 5.0f, 0.1f);
  EXPECT_LE(x, 0.5f + 1e-4f);
}

TEST(Mathf, AnglesTakeTheShortWayAcross360) {
  // The result is not wrapped: from 350 to 10 the short way is +20, so half of it gives 360 and
  // not 0. From 0 to 270 it is -90, so half gives -45. A t of 2 is clamped to 1 and gives 370.
  const Case3 lerp[] = {{350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {350, 10, 2.0f, 370}};
  for (const auto& c : lerp) EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.c), c.expected) << c.a << "->" << c.b;
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  // Half a turn is equally far both ways; the tie goes to the positive side.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(720, 10), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  // The step of 30 exceeds the 20 that are left, so the target comes back as it was given, 10, and
  // not as 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, RoundingAndApproximately) {
  // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // A tolerance scaled only by the operands would be zero here, and a strict comparison against it
  // would fail.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, PerlinNoiseStaysInTheUnitRangeAndIsSmooth) {
  for (int i = 0; i < 200; ++i) {
    // The fractional steps keep the samples after the first off whole numbers, where gradient
    // noise has the same value at each lattice point and would prove little.
    float x = i * 0.173f, y = i * 0.311f;
    float n = Mathf::PerlinNoise(x, y);
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
    EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
  }
}

// ---- rotations ----

TEST(Quat, EulerAppliesZThenXThenY) {
  // Turns about a single axis pin the sign conventions first, so that the combined turns below
  // test only the order.
  EXPECT_TRUE(Near(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
  EXPECT_TRUE(Near(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down()));
  EXPECT_TRUE(Near(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up()));
  // z first turns up to left, then y turns left to forward.
  EXPECT_TRUE(Near(Quat::Euler(0, 90, 90) * Vec3::Up(), Vec3::Forward()));
  // x first tips forward to down, which y then leaves alone. In the other order forward would end
  // at right, so this row tells the two apart.
  EXPECT_TRUE(Near(Quat::Euler(90, 90, 0) * Vec3::Forward(), Vec3::Down()));
}

struct EulerCase {
  Vector3 in;
  Vector3 out;  // the canonical angles the engine reports
};

TEST(Quat, EulerAnglesComeBackInZeroTo360) {
  // Each x here stays within 90 degrees of level, so the angles come back as the same triple,
  // moved into range: 370 becomes 10 and -10 becomes 350.
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},      {{10, 370, -10}, {10, 10, 350}},  {{89, 10, 20}, {89, 10, 20}},
      {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{-45, -45, -45}, {315, 315, 315}}, {{0, 0, 360}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quat::ToEuler(Quat::Euler(c.in));
    EXPECT_TRUE(Near(e, c.out, 1e-2f)) << c.in.x << "," << c.in.y << "," << c.in.z << " gave " << e.x << "," << e.y
                                       << "," << e.z;
  }
}

TEST(Quat, EulerRoundTripsEveryRotation) {
  // At or past a pitch of 90 several triples describe one rotation, so these rows compare the
  // rotation rebuilt from the angles and not the angles themselves.
  const Vector3 cases[] = {{120, 0, 0}, {90, 30, 0}, {-90, 30, 45}, {90, 0, 70}, {200, 100, 300}, {45, 180, 180},
                           {0.001f, 0, 0}, {359.999f, 0, 0}};
  for (const Vector3& in : cases) {
    Quaternion q = Quat::Euler(in);
    Vector3 e = Quat::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // In float a tiny negative angle plus 360 rounds to exactly 360, which this strict bound
      // refuses.
      EXPECT_LT(e[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quat::Euler(e), q)) << in.x << "," << in.y << "," << in.z;
  }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUp) {
  EXPECT_TRUE(SameRotation(Quat::LookRotation({0, 0, 0}), Quat::Identity()));
  // Straight up and straight down are parallel to world up, so a cross product with it vanishes;
  // the last direction is only just off that case.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}, {0.001f, 1, 0}};
  for (const Vector3& d : dirs) {
    Quaternion q = Quat::LookRotation(d);
    Vector3 f = q * Vec3::Forward();
    EXPECT_TRUE(Near(f, Vec3::Normalize(d), 1e-3f)) << d.x << "," << d.y << "," << d.z;
    EXPECT_FALSE(std::isnan(q.w));
  }
  // Up stays in the plane of forward and world up, on its upper side.
  Quaternion q = Quat::LookRotation({1, 0, 1});
  EXPECT_TRUE(Near(q * Vec3::Up(), Vec3::Up()));
}

TEST(Quat, AngleAxisFromToAndAngle) {
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right()));
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, {0, 0, 0}), Quat::Identity()));
  EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::Up(), Vec3::Forward()) * Vec3::Up(), Vec3::Forward()));
  // Opposite directions give no unique axis to turn about, so only the end point is checked.
  EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::Up(), Vec3::Down()) * Vec3::Up(), Vec3::Down()));
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // The dot product of equal rotations can round to just over 1, where acos gives NaN; a NaN would
  // fail this check.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 10, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(Quat::Identity(), Quat::Euler(0, 90, 0), 30), Quat::Identity()), 30.0f,
              1e-2f);
}

}  // namespace
}  // namespace coretest

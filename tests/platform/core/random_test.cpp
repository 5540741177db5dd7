// The one seedable random source and the bounds each range states.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "platform/core/random.h"

namespace coretest {
namespace {

using namespace engine;

// Checks that the shared random source repeats itself for a seed and keeps each range within its
// stated bounds. Its state is static, so each test seeds it first and does not depend on which
// tests ran before. The range tests make thousands of draws and look at the extremes and the
// spread, with thresholds well inside what an even spread gives.
TEST(Random, ASeedRepeatsItsSequence) {
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) {
      v.push_back(Random::Value());
      v.push_back(static_cast<float>(Random::RangeInt(0, 1000)));
      v.push_back(Random::InsideUnitSphere().x);
    }
    return v;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  Random::InitState(7);
  EXPECT_EQ(Random::Seed(), 7u);
}

struct IntRange {
  int min, max;
  bool inclusive;
  // For {0, 3} these are 0 and 2 when the maximum is excluded, and 0 and 3 when it is included.
  int lowest, highest;  // what the draws must span exactly
};

TEST(Random, IntegerRangesStateTheirBounds) {
  const IntRange cases[] = {
      {0, 3, false, 0, 2},   {0, 3, true, 0, 3},     {-2, 2, false, -2, 1}, {-2, 2, true, -2, 2},
      {5, 6, false, 5, 5},   {5, 6, true, 5, 6},     {5, 5, false, 5, 5},   {5, 5, true, 5, 5},
      {9, 1, false, 9, 9},   {9, 1, true, 9, 9},     // reversed: the minimum
  };
  Random::InitState(1234);
  for (const IntRange& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i)
      ++seen[c.inclusive ? Random::RangeIntInclusive(c.min, c.max) : Random::RangeInt(c.min, c.max)];
    // A map keeps its keys sorted, so its first and last entries are the smallest and the largest
    // draw.
    EXPECT_EQ(seen.begin()->first, c.lowest) << c.min << ".." << c.max << (c.inclusive ? " inclusive" : "");
    EXPECT_EQ(seen.rbegin()->first, c.highest) << c.min << ".." << c.max << (c.inclusive ? " inclusive" : "");
    // Every value in between comes up, and roughly evenly.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
    // The threshold is half an even share: with five values, 4000 / 5 / 2 = 400 draws of each.
    for (auto [value, count] : seen) EXPECT_GT(count, 4000 / static_cast<int>(seen.size()) / 2) << value;
  }
}

TEST(Random, TheWidestIntegerRangesDoNotOverflow) {
  Random::InitState(5);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, which does not fit an int. The inclusive range holds
    // one value more, so its count does not fit 32 bits either.
    int v = Random::RangeInt(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    (void)Random::RangeIntInclusive(INT_MIN, INT_MAX);
  }
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random::InitState(99);
  struct FloatRange {
    float min, max;
  };
  for (const FloatRange& c : {FloatRange{0, 1}, FloatRange{-5, 5}, FloatRange{0.1f, 0.3f}, FloatRange{2, 2}}) {
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = c.max, hi = c.min;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // An exact end is too rare to demand, so the draws need only come within 1% of it, or 0.1 for
    // -5 to 5. For 2 to 2 the allowance is zero and still holds.
    EXPECT_LE(lo - c.min, (c.max - c.min) * 0.01f);
    EXPECT_LE(c.max - hi, (c.max - c.min) * 0.01f);
  }
  for (int i = 0; i < 5000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, PointsFallInsideTheUnitCircleAndSphere) {
  Random::InitState(3);
  int quadrants[4] = {};
  float farthest = 0.0f;
  for (int i = 0; i < 4000; ++i) {
    Vector2 c = Random::InsideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    // The index adds 1 for x >= 0 and 2 for y >= 0, so a point to the right and below falls in
    // quadrant 1.
    ++quadrants[(c.x >= 0 ? 1 : 0) + (c.y >= 0 ? 2 : 0)];
    Vector3 s = Random::InsideUnitSphere();
    ASSERT_LE(glm::dot(s, s), 1.0f);
    farthest = std::max(farthest, glm::length(s));
    Vector3 on = Random::OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-4f);
  }
  // An even spread puts about 1000 of the 4000 points in each quadrant.
  for (int q : quadrants) EXPECT_GT(q, 800);
  // About 14% of the sphere's volume lies beyond 0.95 of its radius, so even draws must reach it.
  EXPECT_GT(farthest, 0.95f);
}

}  // namespace
}  // namespace coretest

/*
 * Checks the spline that turns key points into a table of samples and the position that walks
 * along it. AddPoint collects points and its last argument starts the build; after that GetPoint
 * reads a sample by truncated index, and the update methods move the actual length, which is
 * measured in samples and not in distance. Clear must come before a new set of points, and it also
 * lifts the unusable state left by too many of them.
 */
#include "kit/foundations/genericsplinefunction.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"

using engine::Vector3;
using QVX::Generic::GenericSplineFunction;

namespace {
// Compares each axis separately, with a small tolerance for rounding in the solved curve.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}
}  // namespace

TEST(GenericSplineFunction, TwoKeyPointsGiveAStraightSampledSegment) {
  GenericSplineFunction s;
  s.AddPoint({0, 0, 0}, false);
  // Ending at 399 puts sample i at x = i, since 400 samples span 399 steps. The total length is
  // the last index, 399, and not the sample count.
  s.AddPoint({399, 0, -399}, true);
  EXPECT_EQ(s.pathCount, 400);
  EXPECT_EQ(s.TotalLength(), 399);
  ExpectNear(s.GetPoint(0), {0, 0, 0}, "first sample");
  ExpectNear(s.GetPoint(399), {399, 0, -399}, "last sample");
  ExpectNear(s.GetPoint(199.9f), {199, 0, -199}, "truncated, not interpolated");
}

TEST(GenericSplineFunction, ThreeKeyPointsFollowTheNaturalCubic) {
  // Three samples per segment put one exactly in each segment's middle.
  GenericSplineFunction s(3, 1.0f);
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({1, 1, 0}, false);
  s.AddPoint({2, 0, 0}, true);
  ASSERT_EQ(s.pathCount, 6);
  // y(u) = 1.5u - 0.5u^3 on the first segment: no curvature at the free end.
  const Vector3 expected[] = {{0, 0, 0}, {0.5f, 0.6875f, 0}, {1, 1, 0}, {1, 1, 0}, {1.5f, 0.6875f, 0}, {2, 0, 0}};
  // In the middle of the first segment u is 0.5, so y = 0.75 - 0.0625 = 0.6875. Samples 2 and 3
  // are both the joint at (1, 1), and the second segment mirrors the first.
  for (int i = 0; i < 6; ++i) ExpectNear(s.GetPoint(static_cast<float>(i)), expected[i], "sample");
}

TEST(GenericSplineFunction, JointOfTwoSegmentsIsSampledTwice) {
  GenericSplineFunction s;
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({5, 2, 1}, false);
  s.AddPoint({9, -3, 4}, true);
  // Each of the two segments gets its own 400 samples including both ends, so indexes 399 and 400
  // hold the same point.
  EXPECT_EQ(s.pathCount, 800);
  ExpectNear(s.GetPoint(399), {5, 2, 1}, "end of the first segment");
  ExpectNear(s.GetPoint(400), {5, 2, 1}, "start of the second");
  ExpectNear(s.GetPoint(799), {9, -3, 4}, "last key point");
}

TEST(GenericSplineFunction, OutOfRangePositionsAnswerTheLastValue) {
  GenericSplineFunction s;
  // With no earlier answer to repeat, the value returned is the zero vector.
  ExpectNear(s.GetPoint(3), {0, 0, 0}, "before any build");
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({399, 0, 0}, true);
  ExpectNear(s.GetPoint(-0.5f), {0, 0, 0}, "-0.5 truncates to sample 0");
  // Sets the remembered answer to 10, so a position clamped to either end would show up below as 0
  // or 399.
  ExpectNear(s.GetPoint(10), {10, 0, 0}, "inside");
  const float outside[] = {-1.0f, 400.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
  // Not a number and values too large for an integer must be refused before they are used as an
  // index.
  for (float f : outside) ExpectNear(s.GetPoint(f), {10, 0, 0}, "outside keeps the last answer");
}

TEST(GenericSplineFunction, UpdateUntilEndStopsAtTheEnd) {
  GenericSplineFunction s;
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({1, 0, 0}, true);
  s.UpdateUntilEnd(10.0f);  // 0.4 samples per time unit
  // 10 time units at 0.4 give 4 samples.
  EXPECT_FLOAT_EQ(s.ActualLength(), 4.0f);
  EXPECT_FALSE(s.EndState());
  // A huge step must stop at the last index, 399, and not run past the table.
  s.UpdateUntilEnd(1e9f);
  EXPECT_FLOAT_EQ(s.ActualLength(), 399.0f);
  EXPECT_TRUE(s.EndState());
  EXPECT_TRUE(s.MiddleStatePassed());
  EXPECT_FLOAT_EQ(s.GetLengthProportion(), 1.0f);
  s.UpdateUntilEnd(5.0f);
  EXPECT_FLOAT_EQ(s.ActualLength(), 399.0f) << "no advance once at the end";
  s.Restart();
  EXPECT_FALSE(s.EndState());
  EXPECT_FLOAT_EQ(s.ActualLength(), 0.0f);
  // Put back to 0 from outside, the walk runs again.
  s.ForceEnd();
  s.SetActualLength(0.0f);
  // A step of zero adds no length, so what is checked is that the end state no longer holds once
  // the walk is back at 0.
  s.UpdateUntilEnd(0.0f);
  EXPECT_FALSE(s.EndState());
}

TEST(GenericSplineFunction, UpdateWrapsPastTheSecondLastSample) {
  GenericSplineFunction s;
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({1, 0, 0}, true);
  s.SetActualLength(397.0f);
  // 2.5 time units at 0.4 make one sample, so 397 becomes 398, which is still accepted.
  s.Update(2.5f);  // +1
  EXPECT_FLOAT_EQ(s.ActualLength(), 398.0f);
  // The next step would reach 399, so Update starts again at 0. Unlike UpdateUntilEnd it loops and
  // sets no end state.
  s.Update(2.5f);
  EXPECT_FLOAT_EQ(s.ActualLength(), 0.0f);
  EXPECT_FALSE(s.EndState());
}

TEST(GenericSplineFunction, StepsSetTheSpeedFactorUnlessGiven) {
  EXPECT_FLOAT_EQ(GenericSplineFunction().extraMultiplier, 0.4f);
  // The default factor is the step count divided by 1000: 40 gives 0.04, and the default 400 gives
  // 0.4. A second argument replaces it.
  EXPECT_FLOAT_EQ(GenericSplineFunction(40).extraMultiplier, 0.04f);
  EXPECT_EQ(GenericSplineFunction(40).intermediateSteps, 40);
  EXPECT_FLOAT_EQ(GenericSplineFunction(40, 2.0f).extraMultiplier, 2.0f);
  // Before a build the length is a preset 1000 and does not describe a path.
  EXPECT_EQ(GenericSplineFunction().TotalLength(), 1000);
}

TEST(GenericSplineFunction, OneKeyPointAfterClearLeavesNoPath) {
  GenericSplineFunction s;
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({399, 0, 0}, true);
  // Leaves (7, 0, 0) as the remembered answer, which survives both Clear and the failed build.
  s.GetPoint(7);
  s.Clear();
  s.AddPoint({5, 5, 5}, true);
  EXPECT_EQ(s.pathCount, 0);
  // The length is the count minus one, so an empty path gives -1; callers must not take it for a
  // valid index.
  EXPECT_EQ(s.TotalLength(), -1);
  ExpectNear(s.GetPoint(0), {7, 0, 0}, "every position answers the last value");
  EXPECT_FLOAT_EQ(s.GetLengthProportion(), 0.0f);
}

TEST(GenericSplineFunction, KeyPointLimitsAreRefusedWithALogLine) {
  engine::Debug::SetQuiet(true);
  engine::LogCapture log;
  // Two samples per segment keep the table small while the number of key points is large.
  GenericSplineFunction s(2, 1.0f);
  for (int i = 0; i < 900; ++i) s.AddPoint({static_cast<float>(i), 0, 0}, false);
  s.AddPoint({900, 0, 0}, true);  // 901 key points: more than a build solves
  EXPECT_TRUE(log.ContainsPart("a build takes at most 900 key points, not 901"));
  EXPECT_FALSE(s.Usable());
  EXPECT_EQ(s.pathCount, 0);
  s.Clear();
  EXPECT_TRUE(s.Usable());
  // Just the 900th point asks for the build. It makes 899 segments of two samples, 1798 in all.
  for (int i = 0; i < 900; ++i) s.AddPoint({static_cast<float>(i), 0, 0}, i == 899);
  EXPECT_EQ(s.pathCount, 899 * 2);
  ExpectNear(s.GetPoint(static_cast<float>(s.TotalLength())), {899, 0, 0}, "largest build");

  log.Clear();
  s.Clear();
  // Storing and building have separate limits: 1000 points can be held without complaint as long
  // as no build is asked for.
  for (int i = 0; i < 1000; ++i) s.AddPoint({0, 0, 0}, false);
  EXPECT_FALSE(log.ContainsPart("GenericSplineFunction"));
  s.AddPoint({1, 1, 1}, false);  // the 1001st
  EXPECT_EQ(log.Count("GenericSplineFunction: no room for more than 1000 key points; the spline is unusable until Clear"),
            1);
  EXPECT_FALSE(s.Usable());
  // The refused point is not stored, so the count stays at the limit.
  EXPECT_EQ(s.keyPointCount, 1000);
  s.AddPoint({1, 1, 1}, true);
  EXPECT_EQ(s.pathCount, 0) << "no build while unusable";
}

TEST(GenericSplineFunction, RandomPlaceLiesOnThePath) {
  GenericSplineFunction s;
  s.AddPoint({0, 0, 0}, false);
  s.AddPoint({1, 0, 0}, true);
  for (int i = 0; i < 50; ++i) {
    s.SetAleatLength();
    EXPECT_GE(s.ActualLength(), 0.0f);
    // The upper bound is strict, so a random place never starts on the last sample.
    EXPECT_LT(s.ActualLength(), 399.0f);
  }
}

/*
 * Tests a point that walks along the straight segment from A to B, by distance in world units or
 * by a given length. GetActualPoint also measures the segment, so the tests call it after the ends
 * change and before they advance.
 */
#include "kit/combat/genericstrightfunction.h"

#include <gtest/gtest.h>

using engine::Vector3;
using QVX::Armory::GenericStrightFunction;

TEST(GenericStrightFunction, WalksInWorldUnitsAndStopsAtB) {
  GenericStrightFunction f;
  f.setAB({0, 0, 0}, {10, 0, 0});
  f.GetActualPoint();  // measures the segment
  EXPECT_FLOAT_EQ(f.totalLength, 10.0f);
  f.UpdateUntilEnd(4.0f);
  EXPECT_EQ(f.GetActualPoint(), Vector3(4, 0, 0));
  EXPECT_FALSE(f.EndState());
  // 4 + 100 would overshoot by far; the walked length stops at the segment's 10.
  f.UpdateUntilEnd(100.0f);
  EXPECT_FLOAT_EQ(f.actualLength, 10.0f);
  EXPECT_TRUE(f.EndState());
  EXPECT_EQ(f.GetActualPoint(), Vector3(10, 0, 0));
  EXPECT_TRUE(f.MiddleStatePassed());
}

TEST(GenericStrightFunction, NewTargetContinuesFromTheCurrentPoint) {
  GenericStrightFunction f;
  f.setAB({0, 0, 0}, {0, 0, 8});
  f.GetActualPoint();
  f.UpdateUntilEnd(2.0f);
  f.GetActualPoint();
  // The walk has covered 2 of 8, so the new segment starts at (0, 0, 2) and is 6 long. Restart
  // then sets the walked length back, or the 2 units would count on the new segment too.
  f.SetTarget({0, 6, 2});
  EXPECT_EQ(f.pointA, Vector3(0, 0, 2));
  f.Restart();
  f.GetActualPoint();
  EXPECT_FLOAT_EQ(f.totalLength, 6.0f);
  f.UpdateUntilEnd(3.0f);
  EXPECT_EQ(f.GetActualPoint(), Vector3(0, 3, 2));
}

TEST(GenericStrightFunction, ZeroLengthSegmentAnswersA) {
  GenericStrightFunction f;
  f.setAB({1, 2, 3}, {1, 2, 3});
  f.actualLength = 5.0f;
  EXPECT_EQ(f.GetActualPoint(), Vector3(1, 2, 3));
  // Dividing 3 by a length of 0 gives no usable proportion, so the answer has to be A.
  f.totalLength = 0.0f;
  EXPECT_EQ(f.GetPointPorLength(3.0f), Vector3(1, 2, 3));
}

TEST(GenericStrightFunction, ProportionAndWrap) {
  GenericStrightFunction f;
  f.setAB({0, 0, 0}, {0, 0, 100});
  EXPECT_EQ(f.GetPointPorLength(25.0f), Vector3(0, 0, 25));
  EXPECT_FLOAT_EQ(f.actualProportion, 0.25f);
  f.actualLength = 98.5f;
  // 98.5 + 1 = 99.5 is just short of 100, yet Update already starts again at 0 instead of stopping
  // at the end.
  f.Update(1.0f);
  EXPECT_FLOAT_EQ(f.actualLength, 0.0f);
}

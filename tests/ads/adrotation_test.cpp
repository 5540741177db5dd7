/*
 * Checks how an index walks a list of ad slots, where 0 marks a slot as switched off, and how it
 * recovers when the list is empty or shorter than the index.
 */
#include "ads/adrotation.h"

#include <gtest/gtest.h>

namespace {

struct RotationCase {
  const char* name;
  std::vector<int> list;
  std::vector<int> slots;  // the slot after the restart, then after each later step
};

TEST(AdRotation, StepsPassSwitchedOffSlotsAtMostThreeMovesAtATime) {
  // In the fifth list the step from slot 0 tries 1, 2 and 3, finds each off and stops on 3 after
  // its third move; the next step reaches 4.
  const RotationCase cases[] = {
      {"all on", {1, 2, 3}, {0, 1, 2, 0, 1}},
      {"only the middle", {0, 2, 0}, {1, 1, 1}},
      {"all off", {0, 0, 0}, {2, 2, 2}},
      {"two of four", {0, 3, 0, 1}, {1, 3, 1, 3}},
      {"zeros beyond three moves", {1, 0, 0, 0, 2}, {0, 3, 4, 0}},
      {"one slot", {2}, {0, 0}},
  };
  for (const auto& c : cases) {
    int index = 0;
    int count = 0;
    AdRotation::Restart(c.list, index, count);
    std::vector<int> seen{index};
    while (seen.size() < c.slots.size()) {
      count = 0;
      AdRotation::Step(c.list, index, count);
      seen.push_back(index);
    }
    EXPECT_EQ(seen, c.slots) << c.name;
  }
}

TEST(AdRotation, AnEmptyListShowsNothing) {
  int index = 5;
  int count = 0;
  AdRotation::Restart({}, index, count);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(AdRotation::CurrentCode({}, index, count), 0);
}

TEST(AdRotation, AnIndexBeyondAShortenedListRestartsThatRotation) {
  const std::vector<int> list{0, 2};
  int index = 4;  // left over from a longer list
  int count = 0;
  EXPECT_EQ(AdRotation::CurrentCode(list, index, count), 2);
  EXPECT_EQ(index, 1);
  // A negative index is out of range as well, and the rotation lands on slot 1 because slot 0 is
  // off.
  index = -3;
  count = 0;
  AdRotation::Step(list, index, count);
  EXPECT_EQ(index, 1);
}

}  // namespace

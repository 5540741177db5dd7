// The easing curves, checked against values worked out by hand from the standard equations.
#include <gtest/gtest.h>

#include "platform/tween/easing.h"
#include "tests/platform/tween/tween_fixture.h"

namespace tweentest {
namespace {

using namespace engine;

// Written out by hand, so a curve added to EaseType is covered by the loops below once it is
// listed here too.
constexpr EaseType kAll[] = {
    EaseType::easeInQuad,    EaseType::easeOutQuad,    EaseType::easeInOutQuad,  EaseType::easeInCubic,
    EaseType::easeOutCubic,  EaseType::easeInOutCubic, EaseType::easeInQuart,    EaseType::easeOutQuart,
    EaseType::easeInOutQuart, EaseType::easeInQuint,   EaseType::easeOutQuint,   EaseType::easeInOutQuint,
    EaseType::easeInSine,    EaseType::easeOutSine,    EaseType::easeInOutSine,  EaseType::easeInExpo,
    EaseType::easeOutExpo,   EaseType::easeInOutExpo,  EaseType::easeInCirc,     EaseType::easeOutCirc,
    EaseType::easeInOutCirc, EaseType::linear,         EaseType::spring,         EaseType::easeInBounce,
    EaseType::easeOutBounce, EaseType::easeInOutBounce, EaseType::easeInBack,    EaseType::easeOutBack,
    EaseType::easeInOutBack, EaseType::easeInElastic,  EaseType::easeOutElastic, EaseType::easeInOutElastic,
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (EaseType e : kAll) {
    // Prints the enum's number on failure, which is the way to tell which curve broke.
    SCOPED_TRACE(static_cast<int>(e));
    // Compared with a small tolerance because float rounding may leave a curve a hair off its end
    // points.
    EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-5f);
  }
}

TEST(Easing, OutOfRangeFractionsAreClamped) {
  for (EaseType e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // Compared with the curve's own end value, so this test checks the clamp alone and leaves the
    // end values to the test above.
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, -3.0f), Easing::Evaluate(e, 0.0f));
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 7.0f), Easing::Evaluate(e, 1.0f));
  }
}

struct EaseCase {
  EaseType ease;
  int frames;    // of 0.25 s into a one-second MoveTo from x=0 to x=10
  float x;
};

// A tween moves along its curve: x = 10 * ease(frames / 4).
TEST_F(TweenTest, MoveToFollowsItsEaseCurve) {
  // For example, easeInOutQuad after one frame is 2 * 0.25^2 = 0.125, so x = 1.25, and after three
  // frames its mirror image 0.875 gives 8.75. Values outside 0 to 10 are intended: easeInBack
  // first draws back below zero, and spring overshoots the target before settling.
  const EaseCase cases[] = {
      {EaseType::linear, 2, 5.0f},
      {EaseType::easeInQuad, 2, 2.5f},
      {EaseType::easeOutQuad, 2, 7.5f},
      {EaseType::easeInOutQuad, 1, 1.25f},
      {EaseType::easeInOutQuad, 3, 8.75f},
      {EaseType::easeInOutCubic, 1, 0.625f},
      {EaseType::easeInOutCubic, 3, 9.375f},
      {EaseType::easeInSine, 2, 2.9289322f},
      {EaseType::easeOutSine, 1, 3.8268343f},
      {EaseType::easeInOutSine, 1, 1.4644661f},
      {EaseType::easeOutBounce, 2, 7.65625f},
      {EaseType::easeOutBounce, 3, 9.7265625f},
      {EaseType::easeInBack, 2, -0.876975f},
      {EaseType::easeOutBack, 1, 8.1740969f},
      {EaseType::spring, 1, 6.6333671f},
      {EaseType::spring, 2, 10.510158f},
      {EaseType::easeOutExpo, 2, 9.6875f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // A fresh object per case starts at x = 0 with no tween left over from the case before.
    GameObject* o = Make();
    Tween::MoveTo(*o, {10, 0, 0}, {.easeType = c.ease});
    Pump(c.frames);
    EXPECT_NEAR(X(o), c.x, 1e-4f);
    // Four more frames are a full second by themselves, so the tween is over however far the case
    // had run.
    Pump(4);
    EXPECT_FLOAT_EQ(X(o), 10.0f);  // every curve lands on the target
  }
}

}  // namespace
}  // namespace tweentest

/*
 * Checks how fingers set on the InputState turn into touches with phases, how the first finger
 * stands in for the mouse, and when motion sensors can be read. Begin, move and end calls are
 * gathered until the next Frame, which gives each finger one phase for that frame. An ended touch
 * is still listed for one frame and is gone in the one after.
 */
#include "tests/platform/input/input_fixture.h"

namespace engine::testing {
namespace {

class Touches : public InputTest {};

TEST_F(Touches, PhasesOverTheLifeOfAFinger) {
  struct Step {
    std::function<void(InputState&)> act;
    TouchPhase phase;
    Vector2 position;
    // Movement since the frame before, not since the finger landed.
    Vector2 delta;
  };
  // Each row is one frame in the life of finger 3. The step from (10, 20) to (15, 30) gives a
  // delta of (5, 10). The last row moves and lifts in the same frame: Ended wins over Moved, but
  // the final position and its delta of (1, 0) are kept.
  const std::vector<Step> steps = {
      {[](InputState& s) { s.BeginTouch(3, {10, 20}); }, TouchPhase::Began, {10, 20}, {0, 0}},
      {[](InputState&) {}, TouchPhase::Stationary, {10, 20}, {0, 0}},
      {[](InputState& s) { s.MoveTouch(3, {15, 30}); }, TouchPhase::Moved, {15, 30}, {5, 10}},
      {[](InputState& s) { s.MoveTouch(3, {16, 30}); s.EndTouch(3); }, TouchPhase::Ended, {16, 30}, {1, 0}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].act(state);
    Frame();
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, steps[i].phase);
    EXPECT_EQ(t.position, steps[i].position);
    EXPECT_EQ(t.deltaPosition, steps[i].delta);
  }
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

// The finger is already up when the first frame samples it, so the end is held back a frame;
// otherwise a quick tap would never show its Began.
TEST_F(Touches, TapWithinOneFrameBeginsThenEndsNextFrame) {
  state.BeginTouch(0, {50, 50});
  state.EndTouch(0);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(Touches, CanceledTouchReportsCanceled) {
  state.BeginTouch(1, {5, 5});
  Frame();
  state.CancelTouch(1);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// The order follows landing and not the id: finger 7 stays at index 0 when finger 2 arrives.
TEST_F(Touches, FingersKeepTheOrderTheyLandedIn) {
  state.BeginTouch(7, {1, 1});
  Frame();
  state.BeginTouch(2, {2, 2});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(Touches, OutOfRangeIndexGivesAnEmptyTouchAndAnError) {
  state.BeginTouch(0, {1, 1});
  Frame();
  // With one touch down only index 0 is valid, so these are just below, just above and far beyond
  // the range. Each gives finger id -1 and logs one line.
  for (int index : {-1, 1, 1000}) {
    Touch t = Input::GetTouch(index);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.position, Vector2(0.0f));
  }
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains("GetTouch: index 1 out of bounds (touch count 1)"));
}

TEST_F(Touches, MovingAFingerThatIsNotDownIsAnError) {
  state.MoveTouch(4, {1, 1});
  state.EndTouch(4);
  EXPECT_TRUE(log.Contains("InputState: MoveTouch: no touch down with finger id 4"));
  EXPECT_TRUE(log.Contains("InputState: EndTouch: no touch down with finger id 4"));
  // The failed calls must not leave a finger behind.
  EXPECT_TRUE(state.Fingers().empty());
}

TEST_F(Touches, WithoutMultiTouchOnlyTheFirstFingerCountsUntilTheOthersLift) {
  Input::SetMultiTouchEnabled(false);
  state.BeginTouch(0, {1, 1});
  state.BeginTouch(1, {2, 2});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  state.EndTouch(0);
  Frame();
  // The first frame reports finger 0 as Ended and the second drops it, which is when finger 1
  // could wrongly take its place.
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);  // finger 1 is still down but was never taken
  // A finger passed over while another was down has to lift and land again before it counts.
  state.EndTouch(1);
  Frame();
  state.BeginTouch(1, {3, 3});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

// The mouse follows the finger that pressed it until that finger lifts. Another finger neither
// moves the pointer nor presses the button, even when it is the only one left.
TEST_F(Touches, FirstFingerDrivesTheMouse) {
  ASSERT_TRUE(Input::SimulateMouseWithTouches());
  state.BeginTouch(0, {100, 200});
  Frame();
  EXPECT_EQ(Input::MousePosition(), Vector3(100, 200, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // landing is not a drag
  state.BeginTouch(1, {900, 900});
  state.MoveTouch(0, {110, 210});
  Frame();
  EXPECT_EQ(Input::MousePosition(), Vector3(110, 210, 0));  // the second finger does not take it
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The drag of 10 from x 100 to 110 is scaled by 0.1 like real mouse movement.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);
  state.EndTouch(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));  // the remaining finger did not land as a new press
  EXPECT_EQ(Input::MousePosition(), Vector3(110, 210, 0));
}

// The simulated button follows the touch's two frames, Began as the press and Ended as the
// release, so a tap within one frame still makes a full click.
TEST_F(Touches, TappedFingerClicksTheMouseOverTwoFrames) {
  state.BeginTouch(0, {40, 40});
  state.EndTouch(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(Touches, WithoutSimulationTouchesLeaveTheMouseAlone) {
  Input::SetSimulateMouseWithTouches(false);
  state.BeginTouch(0, {100, 200});
  Frame();
  EXPECT_EQ(Input::MousePosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Acceleration reads at once, but the gyro gives a zero rate and the identity attitude until it is
// enabled.
TEST_F(Touches, MotionSensorsReadOnlyWhileTheGyroIsEnabled) {
  GyroReading r;
  r.attitude = Quat::Euler(0, 90, 0);
  r.rotationRateUnbiased = {1, 2, 3};
  r.userAcceleration = {0, 0.5f, 0};
  state.SetGyro(r);
  state.SetAcceleration({0, -1, 0});
  Frame();
  EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
  EXPECT_EQ(Input::Gyro().RotationRateUnbiased(), Vector3(0.0f));
  EXPECT_EQ(Input::Gyro().Attitude(), Quat::Identity());
  // No Frame follows: the readings set earlier were kept, and enabling the gyro is enough to show
  // them.
  Input::Gyro().SetEnabled(true);
  EXPECT_EQ(Input::Gyro().RotationRateUnbiased(), Vector3(1, 2, 3));
  EXPECT_EQ(Input::Gyro().UserAcceleration(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(Input::Gyro().Attitude(), r.attitude);
}

}  // namespace
}  // namespace engine::testing

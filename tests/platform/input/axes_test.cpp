/*
 * Checks the named input axes frame by frame. Keys, mouse and scroll are set on the fixture's
 * shared InputState, Frame steps the engine by 0.1 s, and the smoothed and raw values are then
 * read through the static Input calls. The order matters: input is set before the Frame that is to
 * sample it.
 */
#include "tests/platform/input/input_fixture.h"

namespace engine::testing {
namespace {

class Axes : public InputTest {};

struct AxisFrame {
  KeyCode press = KeyCode::None;    // set down before the frame
  KeyCode release = KeyCode::None;  // set up before the frame
  // Expected after the frame: value is the smoothed reading, raw the target it moves toward.
  float value;
  float raw;
};

TEST_F(Axes, HorizontalMovesTowardRawAtSensitivityAndFallsBackAtGravity) {
  // Sensitivity and gravity 3 per second at 0.1 s frames: 0.3 per frame.
  const std::vector<AxisFrame> frames = {
      {KeyCode::D, KeyCode::None, 0.3f, 1.0f}, {KeyCode::None, KeyCode::None, 0.6f, 1.0f},
      {KeyCode::None, KeyCode::None, 0.9f, 1.0f}, {KeyCode::None, KeyCode::None, 1.0f, 1.0f},
      {KeyCode::None, KeyCode::D, 0.7f, 0.0f}, {KeyCode::None, KeyCode::None, 0.4f, 0.0f},
      {KeyCode::None, KeyCode::None, 0.1f, 0.0f}, {KeyCode::None, KeyCode::None, 0.0f, 0.0f},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].press != KeyCode::None) state.SetKey(frames[i].press, true);
    if (frames[i].release != KeyCode::None) state.SetKey(frames[i].release, false);
    Frame();
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), frames[i].value, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), frames[i].raw);
  }
}

TEST_F(Axes, ReversingSnapsThroughZero) {
  state.SetKey(KeyCode::W, true);
  Frame();
  Frame();
  ASSERT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5f);
  // Both changes come before the same frame, so raw goes from 1 straight to -1 with no frame at 0
  // between.
  state.SetKey(KeyCode::W, false);
  state.SetKey(KeyCode::DownArrow, true);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-5f);  // not 0.3: the 0.6 was dropped
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

// One key is a letter and the other an arrow, so this also shows that both sets feed the same
// axis: -1 + 1 = 0.
TEST_F(Axes, OppositeKeysCancel) {
  state.SetKey(KeyCode::A, true);
  state.SetKey(KeyCode::RightArrow, true);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(Axes, SmoothingRunsOnRealTimeWhileTheGameIsPaused) {
  // With game time stopped, the 0.3 can only come from the unscaled 0.1 s step.
  Time::SetTimeScale(0.0f);
  state.SetKey(KeyCode::D, true);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
}

TEST_F(Axes, MouseAxesAreThisFramesMovementScaled) {
  state.SetMousePosition({100, 100});
  Frame();
  // The move from (100, 100) is (30, -20), which a scale of 0.1 turns into 3 and -2; the scroll of
  // 2 becomes 0.2 likewise.
  state.SetMousePosition({130, 80});
  state.AddScroll({0, 2});
  Frame();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);  // the wheel is per frame
}

TEST_F(Axes, UnknownAxisLogsAndReadsZero) {
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_TRUE(log.Contains("Input Axis Throttle is not setup."));
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks that a ScriptedInput plays its events into the engine at the frame or game time they were
 * given. Each test installs a script as the input driver, adds events by chained calls, then steps
 * frames and reads the result as game code would, through Input or VirtualInput. AtFrame or AtTime
 * sets the moment for the events chained after it.
 */
#include "platform/input/scriptedinput.h"

#include "tests/platform/input/input_fixture.h"

namespace engine::testing {
namespace {

class Scripted : public InputTest {
 protected:
  // Gives the script to the input system and returns a reference for adding events, which holds
  // only while the system keeps that driver.
  ScriptedInput& Script() {
    auto s = std::make_unique<ScriptedInput>();
    ScriptedInput& ref = *s;
    input.SetDriver(std::move(s));
    return ref;
  }
};

TEST_F(Scripted, FrameEventsApplyOnTheirFrame) {
  Script().AtFrame(2).KeyDown(KeyCode::W).AtFrame(4).KeyUp(KeyCode::W);
  std::vector<uint64_t> downs, ups;
  for (int i = 0; i < 5; ++i) {
    Frame();
    if (Input::GetKeyDown(KeyCode::W)) downs.push_back(Time::FrameCount());
    if (Input::GetKeyUp(KeyCode::W)) ups.push_back(Time::FrameCount());
  }
  // Frames count from 1: the first Frame call is frame 1, so an event for frame 2 shows after the
  // second call.
  EXPECT_EQ(downs, std::vector<uint64_t>{2});
  EXPECT_EQ(ups, std::vector<uint64_t>{4});
}

TEST_F(Scripted, TimeEventsApplyOnTheFirstFrameThatReachesThem) {
  ScriptedInput& s = Script().AtTime(0.3).KeyDown(KeyCode::Space);
  Frame();
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();  // game time 0.3 after three 0.1 s frames
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(s.Done());
}

// B is added first but due last: after frame 1 only A has been applied and B is the one still
// pending.
TEST_F(Scripted, EventsAddedOutOfOrderStillApplyWhenDue) {
  ScriptedInput& s = Script().AtFrame(3).KeyDown(KeyCode::B).AtFrame(1).KeyDown(KeyCode::A);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  EXPECT_EQ(s.Pending(), 1u);
  Frame();
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
  EXPECT_TRUE(s.Done());
}

// One scripted event covers both halves of the click; the release needs no AtFrame(2) of its own.
TEST_F(Scripted, MouseClickPressesThisFrameAndReleasesTheNext) {
  Script().AtFrame(1).MouseClick({300, 400});
  Frame();
  EXPECT_EQ(Input::MousePosition(), Vector3(300, 400, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(Scripted, TouchesPlayThroughTheirPhases) {
  Script().AtFrame(1).TouchBegin(0, {10, 10}).AtFrame(2).TouchMove(0, {20, 10}).AtFrame(3).TouchEnd(0);
  std::vector<TouchPhase> phases;
  for (int i = 0; i < 3; ++i) {
    Frame();
    // The finger still counts in the frame that ends it, so its Ended phase can be read.
    ASSERT_EQ(Input::TouchCount(), 1);
    phases.push_back(Input::GetTouch(0).phase);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(Scripted, VirtualAxesAndButtonsAreSetAsAControlWould) {
  // Like a click, ButtonPress lets go by itself on the following frame.
  Script().AtFrame(1).Axis("Horizontal", 0.5f).ButtonPress("Fire");
  Frame();
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(VirtualInput::GetButtonDown("Fire"));
  Frame();
  EXPECT_TRUE(VirtualInput::GetButtonUp("Fire"));
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks when keys, mouse buttons and named buttons read as held, just pressed or just released.
 * Levels are set on the InputState, a frame samples them, and the edges are then read for that one
 * frame. Run plays a table of such frames for a single key, and the other tests drive the state by
 * hand where several keys matter. The last test builds its own engine to check when an input
 * driver is fed.
 */
#include <optional>

#include "tests/platform/input/input_fixture.h"

namespace engine::testing {
namespace {

struct KeyFrame {
  // Empty leaves the key as it is, which differs from false, a release.
  std::optional<bool> set;  // level the driver sets before the frame
  bool tap = false;         // press and release before the frame
  // What the three reads must give after the frame.
  bool held, down, up;
};

class KeyEdges : public InputTest {
 protected:
  // Plays the rows in order, one engine frame each, on state that carries over from row to row. A
  // row's tap is applied before its set, so a row with both ends at the level of set.
  void Run(KeyCode key, const std::vector<KeyFrame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
      const KeyFrame& f = frames[i];
      if (f.tap) {
        state.SetKey(key, true);
        state.SetKey(key, false);
      }
      if (f.set) state.SetKey(key, *f.set);
      Frame();
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      EXPECT_EQ(input.GetKey(key), f.held);
      EXPECT_EQ(input.GetKeyDown(key), f.down);
      EXPECT_EQ(input.GetKeyUp(key), f.up);
    }
  }
};

TEST_F(KeyEdges, DownHeldUpOverFrames) {
  Run(KeyCode::W, {
                      {true, false, true, true, false},
                      {{}, false, true, false, false},
                      {{}, false, true, false, false},
                      {false, false, false, false, true},
                      {{}, false, false, false, false},
                  });
}

// The key is already up again when the frame samples it, yet the press is not lost: the first
// frame reads held and down, and the release is put off to the second.
TEST_F(KeyEdges, PressAndReleaseInOneFrameIsDownThenUpNextFrame) {
  Run(KeyCode::Space, {
                          {{}, true, true, true, false},
                          {{}, false, false, false, true},
                          {{}, false, false, false, false},
                      });
}

TEST_F(KeyEdges, TapWhileAnotherKeyIsHeldLeavesThatKeyAlone) {
  // A goes down in the same frame as the tap of D, so by the second frame its own down edge has
  // passed and only the hold is left.
  state.SetKey(KeyCode::A, true);
  Run(KeyCode::D, {{{}, true, true, true, false}, {{}, false, false, false, true}});
  EXPECT_TRUE(input.GetKey(KeyCode::A));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
}

TEST_F(KeyEdges, EdgesDoNotChangeWithTheNumberOfReads) {
  state.SetKey(KeyCode::E, true);
  Frame();
  // A read must not use up the edge: it lasts the whole frame, however many callers ask.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
  EXPECT_TRUE(Input::GetKey(KeyCode::E));
}

TEST_F(KeyEdges, MouseButtonsAreKeysToo) {
  // A button set by number can be read as a button or as its KeyCode, and it counts for AnyKey as
  // well.
  state.SetMouseButton(1, true);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.AnyKey());
  state.SetMouseButton(1, false);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_FALSE(input.AnyKey());
}

TEST_F(KeyEdges, KeypadDigitsAreKeysApartFromTheMainRow) {
  for (int n = 0; n <= 9; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(IsKey(KeypadKey(n)));
    state.SetKey(KeypadKey(n), true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeypadKey(n)));
    EXPECT_FALSE(input.GetKey(AlphaKey(n)));
    // The next digit must stay up, which would catch a mapping that is off by one; 9 wraps round
    // to 0, released in the first round.
    EXPECT_FALSE(input.GetKey(KeypadKey((n + 1) % 10)));
    state.SetKey(KeypadKey(n), false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeypadKey(n)));
  }
  // The nearest numbers outside 0 to 9 give None instead of running into neighbouring key codes.
  for (int n : {-1, 10}) {
    EXPECT_EQ(KeypadKey(n), KeyCode::None) << n;
    EXPECT_EQ(AlphaKey(n), KeyCode::None) << n;
  }
}

TEST_F(KeyEdges, InvalidKeysAndMouseButtonsReadFalseWithAnError) {
  EXPECT_FALSE(input.GetMouseButton(3));
  EXPECT_FALSE(input.GetMouseButtonDown(-1));
  EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(9999)));
  // Setting an invalid key is an error too: with the three bad reads above it makes four logged
  // lines.
  state.SetKey(static_cast<KeyCode>(-5), true);
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_FALSE(input.GetKey(KeyCode::None));  // None is simply never held
  EXPECT_EQ(log.Lines().size(), 4u);
}

// Fire1 is held while either LeftControl or mouse button 0 is. Its edges belong to the button as a
// whole: down comes with the first key pressed and up with the last one released.
TEST_F(KeyEdges, NamedButtonsFollowTheirKeys) {
  state.SetKey(KeyCode::LeftControl, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  state.SetMouseButton(0, true);
  Frame();
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));  // a second key of a held button is no new press
  state.SetKey(KeyCode::LeftControl, false);
  Frame();
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonUp("Fire1"));
  state.SetMouseButton(0, false);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(KeyEdges, TappedKeyTapsItsNamedButton) {
  state.SetKey(KeyCode::Space, true);
  state.SetKey(KeyCode::Space, false);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  // The key's postponed release reaches the button as well, so its up edge comes a frame after its
  // down edge.
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(KeyEdges, UnknownButtonLogsAndReadsFalse) {
  EXPECT_FALSE(Input::GetButtonDown("Nope"));
  EXPECT_TRUE(log.Contains("Input Button Nope is not setup."));
}

TEST(InputDriverTest, DriverIsFedOncePerFrameBeforeTheSample) {
  Debug::SetQuiet(true);
  struct Counting : InputDriver {
    int feeds = 0;
    // F1 is down only from the second feed. A feed after the sample would show it a frame late,
    // and a second feed in one frame would show it too early.
    void Feed(InputState& s) override { s.SetKey(KeyCode::F1, ++feeds == 2); }
  };
  Engine engine;
  InputSystem& input = engine.Service<InputSystem>();
  auto driver = std::make_unique<Counting>();
  // Kept to read the count after ownership has moved to the input system, so it is good only while
  // the system holds this driver.
  Counting* d = driver.get();
  input.SetDriver(std::move(driver));
  engine.Step(0.1f);
  EXPECT_FALSE(Input::GetKey(KeyCode::F1));
  engine.Step(0.1f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));  // what the driver set this frame is read this frame
  EXPECT_EQ(d->feeds, 2);
}

}  // namespace
}  // namespace engine::testing

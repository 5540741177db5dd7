/*
 * Checks a traffic light that counts down the time of its current colour and switches when it runs
 * out. Make configures the light before it wakes, because waking loads the starting state and time
 * and then calls the hooks in order. The hooks count greens and reds or record the remaining time,
 * so frame by frame the tests can see when each one runs.
 */
#include "kit/foundations/generictrafficlightbase.h"

#include "kitfixture.h"

using QVX::Generic::GenericTrafficLightBase;
using State = GenericTrafficLightBase::cState;

namespace {
class RecordingLight : public GenericTrafficLightBase {
 public:
  std::vector<std::string>* calls = nullptr;
  int greens = 0, reds = 0;
  // Records colour and time together, which shows that both were loaded before this hook.
  void SetInitialStateExtended() override { calls->push_back("SetInitialStateExtended:" + StateText()); }
  void AwakeExtended() override { calls->push_back("AwakeExtended"); }
  void DoOnGreen() override { ++greens; }
  void DoOnRed() override { ++reds; }
  void UpdateExtended() override { calls->push_back("UpdateExtended:" + std::to_string(actualStateTime)); }
  std::string StateText() const { return (state == State::red ? "red:" : "green:") + std::to_string(actualStateTime); }
};
}  // namespace

class TrafficLightTest : public KitTest {
 protected:
  RecordingLight* Make(bool inversed, State state, float green = 30.0f, float red = 30.0f) {
    RecordingLight* light = nullptr;
    // All settings must be in place before waking, since the starting time is taken from them
    // then.
    Build([&] {
      light = engine::GameObject::Create("Light")->AddComponent<RecordingLight>();
      light->calls = &calls_;
      light->inversed = inversed;
      light->state = state;
      light->timeInGreen = green;
      light->timeInRed = red;
    });
    return light;
  }
};

TEST_F(TrafficLightTest, WakingLoadsTheStateBeforeItsHooks) {
  struct Case {
    bool inversed;
    State configured;
    const char* expected;
  };
  const Case cases[] = {
      {false, State::green, "SetInitialStateExtended:green:20.000000"},
      {false, State::red, "SetInitialStateExtended:red:10.000000"},
      {true, State::green, "SetInitialStateExtended:red:10.000000"},  // inversed starts red whatever it was set to
  };
  for (const auto& c : cases) {
    calls_.clear();
    Make(c.inversed, c.configured, 20.0f, 10.0f);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0], c.expected);
    EXPECT_EQ(calls_[1], "AwakeExtended");
  }
}

TEST_F(TrafficLightTest, InversedLightCyclesEveryThirtySeconds) {
  RecordingLight* light = Make(true, State::green);
  // 60 frames of 0.5 s use up exactly 30 s. Reaching 0 does not switch yet, so the light is still
  // red and the red hook has run 60 times.
  Frames(60, 0.5f);  // 30 s of red, the hook each frame
  EXPECT_TRUE(light->GetRed());
  EXPECT_EQ(light->reds, 60);
  EXPECT_FLOAT_EQ(light->GetActualStateTime(), 0.0f);
  Frames(1, 0.5f);  // the switch: no hook in that frame
  EXPECT_FALSE(light->GetRed());
  EXPECT_EQ(light->greens, 0);
  // The switching frame loads 30 s and its own 0.5 s is already taken off.
  EXPECT_FLOAT_EQ(light->GetActualStateTime(), 29.5f);
  Frames(1, 0.5f);
  EXPECT_EQ(light->greens, 1);
  // 58 of these frames bring 29 s down to 0 with the green hook running; the last one switches
  // back to red. With the earlier frame that makes 59 greens, one fewer than the first red, which
  // did not begin with a switching frame.
  Frames(59, 0.5f);
  EXPECT_TRUE(light->GetRed());
  EXPECT_EQ(light->greens, 59);
  EXPECT_EQ(light->reds, 60);
}

TEST_F(TrafficLightTest, UpdateExtendedRunsAfterTheTimeIsCounted) {
  Make(false, State::green, 5.0f, 5.0f);
  calls_.clear();
  Frames(1, 0.5f);
  ASSERT_EQ(calls_.size(), 1u);
  // 5 s minus the frame's 0.5 s; a hook run before the countdown would have recorded 5.
  EXPECT_EQ(calls_[0], "UpdateExtended:4.500000");
}

TEST_F(TrafficLightTest, ResetAndSetInitialState) {
  RecordingLight* light = Make(false, State::green, 8.0f, 4.0f);
  Frames(4, 0.5f);
  // Four frames used 2 s, leaving 6; Reset refills the current colour's full 8 s.
  light->Reset();
  EXPECT_FLOAT_EQ(light->GetActualStateTime(), 8.0f);
  // Changing the flag after waking has to take effect when SetInitialState is called again,
  // turning the green light red with the red time of 4 s.
  light->inversed = true;
  calls_.clear();
  light->SetInitialState();
  EXPECT_TRUE(light->GetRed());
  EXPECT_FLOAT_EQ(light->GetActualStateTime(), 4.0f);
  EXPECT_EQ(calls_, std::vector<std::string>{"SetInitialStateExtended:red:4.000000"});  // no AwakeExtended
}

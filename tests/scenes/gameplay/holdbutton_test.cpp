/*
 * Checks that a HUD control acts while a finger holds it and lets go on lift, on being hidden, or
 * at the end of a tap.
 */
#include "scenes/gameplay/holdbutton.h"

#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;
namespace controls = scenes::gameplaycontrols;

namespace gameplaytest {

class HeldControls : public GameplayFixture {
 protected:
  // Leaves finger 5 down, so the caller has to lift it. A failed ASSERT here returns from this
  // helper only, and the calling test runs on.
  void HoldDown(const char* button) {
    StartLevel(1);
    ASSERT_TRUE(Land());
    Vector2 at;
    ASSERT_TRUE(controls::WidgetCenter(button, at));
    Device().BeginTouch(5, at);
    Step();
  }
};

TEST_F(HeldControls, FireActsFromTouchToLift) {
  HoldDown(controls::kFireButton);
  EXPECT_TRUE(UIcontrol::Enableshoot);
  EXPECT_EQ(Virtualjoystick::Fingerid1, 5);
  Step(10);
  EXPECT_TRUE(UIcontrol::Enableshoot);
  Device().EndTouch(5);
  Step();
  EXPECT_FALSE(UIcontrol::Enableshoot);
  EXPECT_TRUE(playercontroller::Isshootingstopped);
}

TEST_F(HeldControls, AControlHiddenWhileHeldLetsGo) {
  struct Case {
    const char* button;
    bool* flag;
  };
  for (const Case& c : {Case{controls::kFireButton, &UIcontrol::Enableshoot},
                        Case{controls::kJumpButton, &UIcontrol::CheckJump}}) {
    SCOPED_TRACE(c.button);
    // Loads the level afresh for each case, after the fail screen of the one before.
    HoldDown(c.button);
    EXPECT_TRUE(*c.flag);
    Hud().ShowLevelFail();  // every control goes off under the finger
    // Read with no Step in between: hiding the control must itself clear the flag.
    EXPECT_FALSE(*c.flag);
    Device().EndTouch(5);
    Step();
    EXPECT_FALSE(*c.flag);
  }
}

TEST_F(HeldControls, ATapPressesAndReleasesInOneFrame) {
  StartLevel(1);
  ASSERT_TRUE(Land());
  ASSERT_TRUE(UiDriver::Click(controls::kFireButton));
  EXPECT_FALSE(UIcontrol::Enableshoot);
  EXPECT_TRUE(playercontroller::Isshootingstopped);
}

}  // namespace gameplaytest

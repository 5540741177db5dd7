/*
 * Checks the named axes and buttons that code can feed through VirtualInput in place of a device.
 * The tests write values with the static setters, or put keys into the fixture's state, and read
 * both back through the same getters. A registered name is answered from its virtual entry, and an
 * unregistered one falls through to the device mapping. Frame() moves input on by one frame, and
 * the press and release edges depend on where those calls stand.
 */
#include "tests/platform/input/input_fixture.h"

namespace engine::testing {
namespace {

class Virtual : public InputTest {};

TEST_F(Virtual, SetAxisRegistersItAndReadsBackTheValue) {
  EXPECT_FALSE(VirtualInput::AxisExists("Steer"));
  // Setting an unknown axis registers it on the way, so no RegisterAxis call has to come first.
  VirtualInput::SetAxis("Steer", -0.4f);
  EXPECT_TRUE(VirtualInput::AxisExists("Steer"));
  EXPECT_EQ(VirtualInput::GetAxis("Steer"), -0.4f);
}

TEST_F(Virtual, RegisteringTwiceOrUnregisteringTheUnknownIsRefused) {
  EXPECT_TRUE(VirtualInput::RegisterAxis("Horizontal"));
  EXPECT_FALSE(VirtualInput::RegisterAxis("Horizontal"));
  EXPECT_TRUE(VirtualInput::UnregisterAxis("Horizontal"));
  EXPECT_FALSE(VirtualInput::UnregisterAxis("Horizontal"));
  EXPECT_TRUE(VirtualInput::RegisterButton("Shoot"));
  EXPECT_FALSE(VirtualInput::RegisterButton("Shoot"));
  EXPECT_TRUE(VirtualInput::ButtonExists("Shoot"));
  EXPECT_TRUE(VirtualInput::UnregisterButton("Shoot"));
  EXPECT_FALSE(VirtualInput::ButtonExists("Shoot"));
}

TEST_F(Virtual, RegisteredAxisHidesTheDeviceAxisOfThatName) {
  state.SetKey(KeyCode::D, true);
  Frame();
  EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.3f, 1e-5f);  // the keyboard's
  VirtualInput::SetAxis("Horizontal", -1.0f);                      // a joystick takes over
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  // Unregistering uncovers the device axis again. D is still held, so the keyboard's 0.3 comes
  // back without another Frame().
  VirtualInput::UnregisterAxis("Horizontal");
  EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.3f, 1e-5f);
}

TEST_F(Virtual, NamesNobodyKnowsReadZeroWithoutAnError) {
  EXPECT_EQ(VirtualInput::GetAxis("Nothing"), 0.0f);
  EXPECT_FALSE(VirtualInput::GetButton("Nothing"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Virtual, ButtonEdgesBelongToTheFrameTheyHappenIn) {
  Frame();
  VirtualInput::SetButtonDown("Shoot");
  EXPECT_TRUE(VirtualInput::GetButtonDown("Shoot"));
  EXPECT_TRUE(VirtualInput::GetButton("Shoot"));
  Frame();
  EXPECT_FALSE(VirtualInput::GetButtonDown("Shoot"));
  EXPECT_TRUE(VirtualInput::GetButton("Shoot"));
  VirtualInput::SetButtonDown("Shoot");  // already down: no second press
  EXPECT_FALSE(VirtualInput::GetButtonDown("Shoot"));
  VirtualInput::SetButtonUp("Shoot");
  EXPECT_TRUE(VirtualInput::GetButtonUp("Shoot"));
  EXPECT_FALSE(VirtualInput::GetButton("Shoot"));
  Frame();
  EXPECT_FALSE(VirtualInput::GetButtonUp("Shoot"));
}

TEST_F(Virtual, ButtonPressedAndReleasedInOneFrameIsUpTheNext) {
  Frame();
  VirtualInput::SetButtonDown("Jump");
  VirtualInput::SetButtonUp("Jump");
  EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
  EXPECT_TRUE(VirtualInput::GetButton("Jump"));
  // A release in the same frame as its press is held back: until the next Frame() the button still
  // reads as held, so code polling GetButton once a frame does not miss a quick tap.
  EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
  Frame();
  EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
  EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

TEST_F(Virtual, UnregisteredButtonReadsTheDeviceButton) {
  state.SetKey(KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
  // A newly registered button starts out up and hides the device button at once, even with Space
  // still held.
  VirtualInput::RegisterButton("Jump");
  EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

}  // namespace
}  // namespace engine::testing

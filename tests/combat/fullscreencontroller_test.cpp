/*
 * Checks that the first run switches full screen off, then on a second later, and stores
 * EnableFullScreen as 1, which makes later runs leave the device alone.
 */
#include "combat/fullscreencontroller.h"

#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

class FullScreen : public gametest::GameFixture {
 protected:
  void Wake() {
    SceneManager::Register(0, "Scene", [] { GameObject::Create("FullScreen")->AddComponent<FullScreenController>(); });
    SceneManager::LoadScene(0);
    Step();
  }
};

TEST_F(FullScreen, TheFirstRunTurnsItOffThenOnASecondLater) {
  auto device = UseDevice();
  Wake();
  EXPECT_FALSE(device->Facts().fullScreen);
  // Steps are 0.02 s, so this runs two frames past the one second delay.
  StepSeconds(1.04);
  EXPECT_TRUE(device->Facts().fullScreen);
  EXPECT_EQ(PlayerPrefs::GetInt("EnableFullScreen"), 1);
}

TEST_F(FullScreen, ALaterRunLeavesItAlone) {
  PlayerPrefs::SetInt("EnableFullScreen", 1);
  auto device = UseDevice(DeviceFacts{.fullScreen = false});
  Wake();
  StepSeconds(2.0);
  EXPECT_FALSE(device->Facts().fullScreen);
}

}  // namespace

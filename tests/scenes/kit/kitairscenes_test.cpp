// The ride scenes as authored: the helicopter ride played through the air buttons and
// the drag joystick, the plane taking off from its runway on the same controls, and
// the motorbike ride down its track.
#include "scenes/kit/kitairscenes.h"
#include "scenes/kit/kitbiketrack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kit/skyworks/helicoptercontroller.h"
#include "kit/skyworks/planecontroller.h"
#include "kit/twinwheel/motorbikecontroller.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/ui/screen.h"
#include "platform/physics/rigidbody.h"
#include "scenes/kit/kitvehiclerides.h"
#include "scenes/kit/kitholdbutton.h"
#include "scenes/kit/kitscenes.h"
#include "tests/scenes/kit/kitscenefixture.h"

namespace {

// The fixture steps at 60 frames a second, so the loop limits below read as seconds times 60.
class AirScenes : public KitSceneTest {
 protected:
  AirScenes() : KitSceneTest(1.0f / 60.0f) {}
  // One NaN or infinite component is enough for false. The tests ask on every frame, so a physics
  // blow-up stops them where it starts and not at some later distance check.
  static bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }
};

}  // namespace

TEST_F(AirScenes, TheHelicopterRideClimbsFliesForwardAndLands) {
  ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitHeliportSceneIndex));
  Frames(30);
  auto* heli = engine::GameObject::FindObjectOfType<QVX::Skyworks::HelicopterController>();
  ASSERT_NE(heli, nullptr);
  EXPECT_TRUE(heli->IsOnGround()) << "it waits on its skids";
  auto* camera = QVX::Generic::GenericVehicleCamera::Singleton.Get();
  ASSERT_NE(camera, nullptr);
  // The ride's result is kept outside the test, so it is cleared before the first ride frame.
  scenes::ResetKitRide();
  bool held = false, pushed = false;
  int frames = 0;
  // Each ride frame moves the fingers on the device, then Frames(1) lets the game react to them.
  // The loop ends when the ride reports that it is done, or after 7200 frames, which is 120 s.
  for (; frames < 60 * 120 && !scenes::KitHelicopterRideFrame(Device()); ++frames) {
    Frames(1);
    // The button and the stick are latched, because by the end of the ride the fingers have left
    // them.
    held = held || engine::VirtualInput::GetButton("AirAccel");
    if (auto* stick = QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Get())
      pushed = pushed || stick->JoystickInput.y > 0.5f;
    ASSERT_TRUE(Finite(heli->GetTransform().Position()));
  }
  Frames(2);  // the last finger lifts
  const scenes::KitRideResult& r = scenes::KitRideResultNow();
  EXPECT_TRUE(held) << "the pedal was held through the screen button";
  EXPECT_TRUE(pushed) << "the stick was pushed through the joystick";
  EXPECT_GT(r.topHeight, 6.0f);
  EXPECT_GT(r.distance, 15.0f);
  // A frame count of 7200 in this message means the ride ran out of time and did not finish by
  // itself.
  EXPECT_TRUE(r.stopped) << heli->GetTransform().Position().y << " force " << heli->EngineForce() << " frames " << frames;
  EXPECT_FALSE(engine::VirtualInput::GetButton("AirBrake")) << "no finger left on a pedal";
  const engine::Vector3 eye = camera->GetTransform().Position();
  EXPECT_LT(engine::Vec3::Distance(eye, heli->GetTransform().Position()), 30.0f) << "the camera followed";
}

TEST_F(AirScenes, ThePlaneRollsDownTheRunwayAndLiftsOffOnTheAirButton) {
  ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitAirstripSceneIndex));
  Frames(30);
  auto* plane = engine::GameObject::FindObjectOfType<QVX::Skyworks::PlaneController>();
  ASSERT_NE(plane, nullptr);
  const float ground = plane->GetTransform().Position().y;
  auto* accel = engine::GameObject::Find("AirAccel")->GetComponent<scenes::KitHoldButton>();
  const engine::Vector3 p = accel->GetTransform().Position();
  // The button's position is a fraction of the screen and a touch wants pixels: x = 0.5 on a
  // screen 800 wide is pixel 400.
  Device().BeginTouch(3, {p.x * engine::Screen::Width(), p.y * engine::Screen::Height()});
  float top = ground;
  for (int i = 0; i < 60 * 40; ++i) {
    Frames(1);
    // The highest point is kept, not the last one, so a plane that climbs and then sinks again
    // within the 40 s still counts as having left the runway.
    top = std::max(top, plane->GetTransform().Position().y);
    ASSERT_TRUE(Finite(plane->GetTransform().Position()));
  }
  Device().EndTouch(3);
  Frames(1);
  // The finger is already up for a frame here, so the throttle must not fall back at once on
  // release.
  EXPECT_GT(plane->Throttle(), 0.9f);
  EXPECT_GT(plane->ForwardSpeed(), 20.0f);
  EXPECT_GT(top, ground + 5.0f) << "it left the runway";
}

TEST_F(AirScenes, TheMotorbikeRideGoesDownTheTrackAndStops) {
  ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitBikeTrackSceneIndex));
  Frames(60);
  auto* bike = engine::GameObject::FindObjectOfType<QVX::Twinwheel::MotorbikeController>();
  ASSERT_NE(bike, nullptr);
  // The bike needs both its wheels before the ride starts.
  ASSERT_EQ(bike->wheelList.size(), 2u);
  scenes::ResetKitRide();
  bool held = false;
  float steered = 0.0f;
  for (int i = 0; i < 60 * 60 && !scenes::KitMotorbikeRideFrame(Device()); ++i) {
    Frames(1);
    held = held || engine::VirtualInput::GetButton("Accel");
    // Left is negative, so the minimum keeps the furthest lean to the left. Starting from 0, a
    // ride that only leaned right would leave it at 0 and fail the check below.
    steered = std::min(steered, bike->Steer());
    ASSERT_TRUE(Finite(bike->GetTransform().Position()));
  }
  Frames(2);
  const scenes::KitRideResult& r = scenes::KitRideResultNow();
  EXPECT_TRUE(held);
  EXPECT_EQ(steered, -1.0f) << "the joystick leaned it left";
  EXPECT_GT(r.distance, 15.0f);
  EXPECT_GT(r.topSpeed, 5.0f);
  EXPECT_TRUE(r.stopped) << "speed " << bike->Speed();
  EXPECT_FALSE(bike->CrashState());
  // The ride has to let go of the brake after stopping, or the button would still read as held.
  EXPECT_FALSE(engine::VirtualInput::GetButton("Brake"));
}

/*
 * Checks the skydive's controls and cameras: the stick with its keyboard fallback, the orbit
 * camera and the trailing camera. Both cameras take their pace from the flyer's Flycount, which
 * the tests set by hand to go from free fall to the parachute. The orbit also reads touches, and
 * must ignore a finger that the stick owns.
 */
#include "combat/flycontroljoystick.h"
#include "combat/followplayercharacter.h"
#include "combat/mouseorbitimproved.h"
#include "combat/playerflycontroller.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/ui.h"
#include "tests/gamesupport/combatstate.h"
#include "tests/gamesupport/cornerstick.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace combattest {
namespace {

// The skydive's orbit camera over a screen whose lower left corner holds the skydive
// stick, circling a point the test moves.
class FlyCameras : public gametest::GameFixture {
 protected:
  // Screen points: the first lies on the stick in the lower left corner, the second well clear of
  // it.
  const Vector2 kStickPoint{120, 120};
  const Vector2 kFreePoint{900, 450};

  FlyCameras() {
    gametest::ResetCombatState();
    // A static flag outlives the objects of a test, so it is cleared before the camera is built.
    MouseOrbitImproved::isRotatenow = false;
    Canvas* canvas = GameObject::Create("HUD")->AddComponent<Canvas>();
    auto* raycaster = canvas->GetGameObject().AddComponent<GraphicRaycaster>();
    GameObject* stick = gametest::MakeCornerStick(*canvas, "Flyjoystick");
    stick_ = stick->AddComponent<Flycontroljoystick>();
    stick->AddComponent<Image>();
    body_ = GameObject::Create("Skydiver");
    flyer_ = body_->AddComponent<Playerflycontroller>();
    body_->SetActive(false);  // the test plays its parachute state by hand
    target_ = GameObject::Create("Targetfpsview");
    GameObject* cam = GameObject::Create("Skydivecamera");
    orbit_ = cam->AddComponent<MouseOrbitImproved>();
    orbit_->_Raycaster = raycaster;
    orbit_->_Playerflycontroller = flyer_;
    orbit_->target = target_;
    // Runs one frame, so that the tests find the components already started.
    Step();
  }

  InputState& Device() { return engine_.Service<InputSystem>().State(); }
  float Distance() const {
    return Vec3::Distance(orbit_->GetTransform().Position(), target_->GetTransform().Position());
  }

  Flycontroljoystick* stick_ = nullptr;
  GameObject* body_ = nullptr;
  Playerflycontroller* flyer_ = nullptr;
  GameObject* target_ = nullptr;
  MouseOrbitImproved* orbit_ = nullptr;
};

TEST_F(FlyCameras, AtRestTheSkydiveStickReadsTheKeyboardAxes) {
  EXPECT_FLOAT_EQ(stick_->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(stick_->Vertical(), 0.0f);
  Device().SetKey(KeyCode::D, true);
  Device().SetKey(KeyCode::S, true);
  StepSeconds(1.0);  // the axes reach their ends
  EXPECT_FLOAT_EQ(stick_->Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(stick_->Vertical(), -1.0f);
  // A deflected stick wins over the keys, axis by axis.
  stick_->inputvector = {-0.5f, 0.0f, 0.0f};
  // The stick's -0.5 beats the 1 of the held D key. Its vertical part is zero, so that axis still
  // reads -1 from S.
  EXPECT_FLOAT_EQ(stick_->Horizontal(), -0.5f);
  EXPECT_FLOAT_EQ(stick_->Vertical(), -1.0f);
  Device().SetKey(KeyCode::D, false);
  Device().SetKey(KeyCode::S, false);
}

TEST_F(FlyCameras, TheOrbitFollowsCloseInFreeFallAndPullsBackUnderTheParachute) {
  EXPECT_FLOAT_EQ(orbit_->distanceMin, 10.0f);
  EXPECT_FLOAT_EQ(orbit_->yMinLimit, 5.0f);
  // The camera eases toward its place, hence the long wait and the half unit of tolerance.
  StepSeconds(6.0);
  EXPECT_FLOAT_EQ(orbit_->Desiredcamspeed, 10.0f);
  EXPECT_NEAR(Distance(), 10.0f, 0.5f);
  // One stands for the open parachute: the minimum distance goes from 10 to 15 and the follow
  // speed from 10 to 4.
  flyer_->Flycount = 1;
  StepSeconds(8.0);
  EXPECT_FLOAT_EQ(orbit_->Desiredcamspeed, 4.0f);
  EXPECT_FLOAT_EQ(orbit_->distanceMin, 15.0f);
  EXPECT_FLOAT_EQ(orbit_->distance, 15.0f);
  EXPECT_NEAR(Distance(), 15.0f, 0.5f);
}

TEST_F(FlyCameras, AFingerOnTheSkydiveStickDoesNotTurnTheOrbit) {
  const float yaw = orbit_->x;
  Device().BeginTouch(1, kStickPoint);
  // A frame between touch and move lets the press be seen on its own, before there is any
  // movement.
  Step();
  Device().MoveTouch(1, kStickPoint + Vector2{80, 0});
  Step();
  EXPECT_FLOAT_EQ(orbit_->x, yaw);
  Device().EndTouch(1);
  Step();
  Device().BeginTouch(2, kFreePoint);
  Step();
  Device().MoveTouch(2, kFreePoint + Vector2{80, 0});
  Step();
  // The same 80 pixel drag away from the stick does turn the camera, which proves that the first
  // drag was ignored and not merely too short.
  EXPECT_GT(orbit_->x, yaw);
  Device().EndTouch(2);
  Step();
}

TEST_F(FlyCameras, TheTrailingCameraSlowsUnderTheParachute) {
  GameObject* follow = GameObject::Create("Camfollow");
  follow->GetTransform().SetPosition({0, 0, 20});
  auto* body = GameObject::Create("Body")->AddComponent<Rigidbody>();
  // Without gravity the falling speed stays at the 50 set below.
  body->SetUseGravity(false);
  auto* trail = GameObject::Create("Trailcamera")->AddComponent<Followplayercharacter>();
  trail->Followobj = follow;
  trail->Lookobj = target_;
  trail->Playerrigidbody = body;
  trail->_playerflycontroller = flyer_;
  body->SetVelocity({0, -50, 0});
  Step(2);
  EXPECT_FLOAT_EQ(trail->speed, 10.0f);
  flyer_->Flycount = 1;
  Step();
  // The speed halves from 10 to 5 in the first frame after the change, with no easing.
  EXPECT_FLOAT_EQ(trail->speed, 5.0f);
}

}  // namespace
}  // namespace combattest

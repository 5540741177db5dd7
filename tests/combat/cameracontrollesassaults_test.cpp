/*
 * Moves simulated fingers over the screen and reads back how far the look camera turned, tilted or
 * zoomed; a last test covers the slider that stores the sensitivity. TouchLook builds the canvas,
 * the stick and the camera for each test. Device() gives access to the touch state of the engine,
 * and Flick plays a touch from down to up through it, a frame for each stage. The sensitivity step
 * and the target field of view are static, so they are reset before anything is built.
 */
#include "combat/cameracontrollesassaults.h"

#include "combat/checkslidervalue.h"
#include "menus/upgradepage.h"
#include "platform/input/inputsystem.h"
#include "platform/prefs/playerprefs.h"
#include "platform/ui/ui.h"
#include "tests/gamesupport/combatstate.h"
#include "tests/gamesupport/cornerstick.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace combattest {

// A look camera over a screen of 1280 x 720 whose lower left quarter holds the
// movement stick, and whose canvas the camera ray-casts.
class TouchLook : public gametest::GameFixture {
 protected:
  // Two different ids, so that the finger on the stick and the one that looks around are told
  // apart.
  static constexpr int kStickFinger = 1;
  static constexpr int kLookFinger = 2;
  const Vector2 kStickPoint{150, 150};
  const Vector2 kFreePoint{900, 450};

  TouchLook() {
    gametest::ResetCombatState();
    Canvas* canvas = GameObject::Create("HUD")->AddComponent<Canvas>();
    auto* raycaster = canvas->GetGameObject().AddComponent<GraphicRaycaster>();
    GameObject* stick = gametest::MakeCornerStick(*canvas, "Joystick");
    // The raycaster finds graphics, so the stick needs an image to be hit by a finger.
    stick->AddComponent<Image>();
    GameObject* cam = GameObject::Create("Camera");
    camera_ = cam->AddComponent<Camera>();
    look_ = cam->AddComponent<CameraControllesAssaults>();
    look_->_Raycaster = raycaster;
    look_->_minYAngle = -60.0f;
    look_->_maxYAngle = 60.0f;
    Step();
    // Target and camera get the same angle; otherwise the view would ease during a test and change
    // how far a drag turns.
    CameraControllesAssaults::_targetFieldOfView = 40.0f;
    camera_->SetFieldOfView(40.0f);
  }

  InputState& Device() { return engine_.Service<InputSystem>().State(); }
  // One finger moved by `delta` in one frame after it went down.
  void Flick(int finger, Vector2 from, Vector2 delta) {
    // Down and move fall into separate frames, since the movement is the difference between two
    // frames. Lifting at the end lets the next flick start as a new touch.
    Device().BeginTouch(finger, from);
    Step();
    Device().MoveTouch(finger, from + delta);
    Step();
    Device().EndTouch(finger);
    Step();
  }

  Camera* camera_ = nullptr;
  CameraControllesAssaults* look_ = nullptr;
};

TEST_F(TouchLook, ADragTurnsByFieldOfViewFingersAndSensitivity) {
  struct Case {
    int step;
    float fov;
    float dragPercent;
    float yaw;
  };
  // 1 % of 1280 pixels at step 5 (800) and a field of view of 40 turns 0.01 x 1 x 0.5 x 800.
  const Case cases[] = {{5, 40, 1, 4}, {10, 40, 1, 5.25f}, {0, 40, 1, 1}, {5, 80, 1, 8}, {5, 40, -2, -8}};
  // The other rows follow the same sum: step 10 stands for 1050 and gives 5.25, step 0 for 200 and
  // gives 1, twice the field of view gives 8, and -2 % gives -8.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " fov " << c.fov << " drag " << c.dragPercent);
    Checkslidervalue::Sensitivityvalue = c.step;
    CameraControllesAssaults::_targetFieldOfView = c.fov;
    camera_->SetFieldOfView(c.fov);
    // The yaw adds up over drags, so it starts from zero in each case.
    look_->rotationX = 0.0f;
    Flick(kLookFinger, kFreePoint, {12.8f * c.dragPercent, 0.0f});
    EXPECT_NEAR(look_->rotationX, c.yaw, 1e-3f);
  }
}

TEST_F(TouchLook, TwoFingersCountDoubleEach) {
  Device().BeginTouch(kLookFinger, kFreePoint);
  // Rests on the screen without moving. It still raises the factor from 0.5 to 1, so the same drag
  // turns 8 degrees instead of 4.
  Device().BeginTouch(3, {1100, 600});
  Step();
  Device().MoveTouch(kLookFinger, kFreePoint + Vector2{12.8f, 0});
  Step();
  // Both fingers are counted; only the moving one turns, at n x 0.5 = 1.
  EXPECT_NEAR(look_->rotationX, 8.0f, 1e-3f);
}

TEST_F(TouchLook, AStoredSensitivityOutsideTheTableTakesItsNearestEnd) {
  struct Case {
    int stored;
    int sensitivity;
  };
  // Steps run from 0 (200) to 10 (1050). 42 and 11 fall back to the last entry and -3 to the
  // first, while 7 is read as it is.
  for (const Case& c : {Case{42, 1050}, Case{-3, 200}, Case{11, 1050}, Case{7, 900}}) {
    SCOPED_TRACE(c.stored);
    Checkslidervalue::Sensitivityvalue = c.stored;
    EXPECT_EQ(look_->Sensitivity(), c.sensitivity);
  }
}

TEST_F(TouchLook, PitchStaysWithinItsLimitsWidenedByTheFieldOfView) {
  // Both drags are long enough to run into a limit. With a field of view of 40 the upper one is 62
  // and the lower one -59, so the two are not mirror images.
  Flick(kLookFinger, kFreePoint, {0, 400});
  EXPECT_FLOAT_EQ(look_->rotationY, 60.0f + 40.0f / 20.0f);
  Flick(kLookFinger, kFreePoint, {0, -600});
  EXPECT_FLOAT_EQ(look_->rotationY, -60.0f + 40.0f / 40.0f);
}

TEST_F(TouchLook, TheFingerOnTheStickIsIgnoredUntilItLifts) {
  Flick(kStickFinger, kStickPoint, {40, 0});
  EXPECT_FLOAT_EQ(look_->rotationX, 0.0f);
  // -1 means that no finger is being ignored, here because the finger has been lifted.
  EXPECT_EQ(look_->Ignorevalue, -1);

  // A finger that began elsewhere and slides onto the stick stops turning there.
  Device().BeginTouch(kLookFinger, {400, 200});
  Step();
  Device().MoveTouch(kLookFinger, {412.8f, 200});
  Step();
  EXPECT_NEAR(look_->rotationX, 4.0f, 1e-3f);
  Device().MoveTouch(kLookFinger, {250, 200});  // onto the stick
  Step();
  // Moves 250 pixels to the right; were this finger still heard, the yaw would leave 4 by far. It
  // stays ignored until it lifts.
  Device().MoveTouch(kLookFinger, {500, 200});  // and off it again, still down
  Step();
  EXPECT_NEAR(look_->rotationX, 4.0f, 1e-3f);
  Device().EndTouch(kLookFinger);
  Step();
  EXPECT_EQ(look_->Ignorevalue, -1);
  Flick(kLookFinger, kFreePoint, {12.8f, 0});
  EXPECT_NEAR(look_->rotationX, 8.0f, 1e-3f);
}

TEST_F(TouchLook, NothingMovesWhilePausedOrIgnoring) {
  Time::SetTimeScale(0.0f);
  Flick(kLookFinger, kFreePoint, {100, 0});
  // The clock runs again before the second flick, so that Ignorenow alone has to stop that one.
  Time::SetTimeScale(1.0f);
  look_->Ignorenow = true;
  Flick(kLookFinger, kFreePoint, {100, 0});
  EXPECT_FLOAT_EQ(look_->rotationX, 0.0f);
}

TEST_F(TouchLook, TheFieldOfViewEasesTowardTheGunsTarget) {
  camera_->SetFieldOfView(40.5f);
  Step();
  EXPECT_FLOAT_EQ(camera_->FieldOfView(), 40.0f);  // within 1: snaps
  camera_->SetFieldOfView(50.0f);
  // A frame of 0.02 s moves the view by 0.4 degrees: 10 frames lead from 50 to 46 and 23 frames to
  // 40.8. That is less than 1 away, so the next frame snaps to 40.
  Step(10);
  EXPECT_NEAR(camera_->FieldOfView(), 46.0f, 1e-3f);  // 20 degrees per second
  Step(13);
  EXPECT_NEAR(camera_->FieldOfView(), 40.8f, 1e-3f);
  Step();
  EXPECT_FLOAT_EQ(camera_->FieldOfView(), 40.0f);  // 10 degrees took half a second
}

TEST_F(TouchLook, TheViewFollowsTheTargetSmoothly) {
  look_->rotationX = 30.0f;
  Step();
  const float first = look_->FinalRotWithLerp.x;
  // One frame covers 4 x 0.02 of the way that is left, so 30 degrees begin with 2.4 and the turn
  // slows as it nears its target.
  EXPECT_NEAR(first, 30.0f * 4.0f * kDt, 1e-3f);
  StepSeconds(2.0);
  EXPECT_NEAR(look_->GetTransform().LocalEulerAngles().y, 30.0f, 0.1f);
}

TEST(Sensitivityslider, StoresItsValueRoundedUpAndReadsItWhenItWakes) {
  Debug::SetQuiet(true);
  // This test has no fixture, so it clears the shared state and makes its engine itself.
  gametest::GameFixture::ResetGameState();
  LogCapture log;
  Engine engine;
  // Stored before the slider wakes, since waking is when the value is read.
  PlayerPrefs::SetInt(Upgradepage::Sensitivityvalue, 3);
  GameObject* o = GameObject::Create("Slider");
  o->SetActive(false);  // wakes once it is set up, as a scene's object does
  auto* slider = o->AddComponent<Slider>();
  // The range has to hold the stored 3 before the slider takes it over.
  slider->SetMaxValue(10.0f);
  auto* store = o->AddComponent<Checkslidervalue>();
  store->_Slidervalue = slider;
  slider->onValueChanged.AddListener([store](float) { store->CheckSlidervaluefunc(); });
  o->SetActive(true);
  EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 3);
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  // 4.2 is stored as 5, both in the preferences and in the static value the camera uses.
  slider->SetValue(4.2f);
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Sensitivityvalue), 5);
  EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 5);
  EXPECT_TRUE(log.Contains("_SLider value 4.2 Sensitivity : 5"));
}

}  // namespace combattest

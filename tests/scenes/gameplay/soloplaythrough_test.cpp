// A solo level played through the screen: fingers on the stick and the view, taps and
// holds on the HUD's buttons, scripted damage, a resume paid with a video and the
// third death that fails the level.
#include "combat/cameracontrollesassaults.h"
#include "combat/raycastfire.h"
#include "combat/viewmodelshooter.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;
namespace controls = scenes::gameplaycontrols;

namespace gameplaytest {

// The tests put touches and clicks on the widgets' screen positions, step the frames, and compare
// the player, the HUD, the look script and the log before and after. StartOnTheGround comes first,
// since the player, the HUD and the widgets belong to the running level. Fingers have fixed
// numbers, 1 for the stick, 2 for the view or the fire button and 7 for Hold, so that several can
// be down at once. Damage is dealt by direct calls. The flags for crouching, jumping, shooting and
// throwing are statics, which do not go away with a level.
class SoloPlaythrough : public GameplayFixture {
 protected:
  void StartOnTheGround() {
    StartLevel(1);
    ASSERT_TRUE(Land());
    StepSeconds(2.5);  // falls the last metres; 1.5 s after landing it may jump
  }
  // An unknown widget fails the test but still returns the zero point, because a function with a
  // result can use EXPECT and not ASSERT; the touch that follows then lands there.
  Vector2 Centre(const char* widget) {
    Vector2 c{0.0f};
    EXPECT_TRUE(controls::WidgetCenter(widget, c)) << widget;
    return c;
  }
  // A finger put down at `from`, moved by `step` every frame for `frames` frames.
  void Drag(int finger, Vector2 from, Vector2 step, int frames, bool lift = true) {
    // The touch gets a frame of its own at `from` before it moves, so that the first move is
    // measured from there.
    Device().BeginTouch(finger, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      // Each position is reckoned from the start, not from the last one: five moves of a tenth of
      // the stick's height end half a height above its centre, at the top edge. With `lift` false
      // the finger stays down and the caller has to end it.
      Device().MoveTouch(finger, from + step * static_cast<float>(i));
      Step();
    }
    if (lift) {
      Device().EndTouch(finger);
      Step();
    }
  }
  void Hold(const char* button, int frames) {
    const Vector2 at = Centre(button);
    Device().BeginTouch(7, at);
    Step(frames);
    // The frame after the lift lets the game see the release, on which some buttons act.
    Device().EndTouch(7);
    Step();
  }
  // The angle wraps at 360, so it is compared through DeltaAngle: from 350 to 10 is a turn of 20,
  // not of -340.
  float Yaw() { return Player().mycamera->GetTransform().EulerAngles().y; }
  Viewmodelshooter* InHand() {
    for (Gunshooter* s : playercontroller::ShootersOn(Player().Allguns[static_cast<size_t>(Upgradepage::Gunindexvalue)].Get()))
      if (auto* v = dynamic_cast<Viewmodelshooter*>(s)) return v;
    return nullptr;
  }
};

TEST_F(SoloPlaythrough, WalksWithTheStickAndStopsWhenTheFingerLifts) {
  StartOnTheGround();
  const Vector3 before = Player().GetTransform().Position();
  // Read before the walk, so that the distance is measured along the direction the player faced at
  // the start.
  const Vector3 ahead = Player().forward;
  const Rect stick = controls::JoystickRect();
  // Full forward: a finger dragged to the top of the stick and held there for a second.
  Drag(1, stick.Center(), {0.0f, stick.height * 0.1f}, 5, false);
  StepSeconds(1.0);
  Device().EndTouch(1);
  Step();
  const Vector3 moved = Player().GetTransform().Position() - before;
  EXPECT_GT(Vec3::Dot(moved, ahead), 6.0f);  // about 8 m/s while not shooting, aiming or crouching
  // The stick must return to exactly zero when the finger lifts, as any rest would keep the player
  // walking. The 0.3 allowed below is for the last bit of sliding.
  EXPECT_EQ(Player()._Joystickinput->inputvector, Vec3::Zero());
  const Vector3 rest = Player().GetTransform().Position();
  StepSeconds(0.5);
  EXPECT_LT(Vec3::Distance(Player().GetTransform().Position(), rest), 0.3f);
}

TEST_F(SoloPlaythrough, DraggingTheViewTurnsTheCameraAndTheWalkFollowsIt) {
  StartOnTheGround();
  const float yaw = Yaw();
  // Ten moves of 20 pixels, 200 pixels to the right in all.
  Drag(2, controls::LookPoint(), {20.0f, 0.0f}, 10);
  StepSeconds(1.0);  // the smoothing catches up
  const float turned = Mathf::DeltaAngle(yaw, Yaw());
  EXPECT_GT(turned, 20.0f);
  // The next physics step walks along the new view.
  const Vector3 f = Player().forward;
  // atan2 with x first gives the heading from the z axis, as the yaw does: a forward of (1, 0, 0)
  // is 90 degrees. Both go through DeltaAngle from zero to share one range, since a yaw of 270
  // would otherwise not match a heading of -90.
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Mathf::Rad2Deg * std::atan2(f.x, f.z)), Mathf::DeltaAngle(0.0f, Yaw()), 1.0f);
}

TEST_F(SoloPlaythrough, AFingerOnTheStickDoesNotTurnTheView) {
  StartOnTheGround();
  const float yaw = CameraControllesAssaults::myScript->rotationX;
  const Rect stick = controls::JoystickRect();
  Drag(1, stick.Center(), {4.0f, 0.0f}, 10);
  // The look script's own angle is compared, with no margin for a small turn, after 40 pixels of
  // sideways movement on the stick.
  EXPECT_FLOAT_EQ(CameraControllesAssaults::myScript->rotationX, yaw);
}

TEST_F(SoloPlaythrough, CrouchesAndStandsUpByTheJumpButton) {
  StartOnTheGround();
  ASSERT_TRUE(UiDriver::Click(controls::kCrouchButton));
  EXPECT_TRUE(UIcontrol::CheckCrouch);
  // While crouched, the jump button's press is spent on standing up, so no jump may be pending
  // afterwards.
  Hold(controls::kJumpButton, 3);
  EXPECT_FALSE(UIcontrol::CheckCrouch);
  EXPECT_FALSE(UIcontrol::CheckJump);
  EXPECT_EQ(Hud().Othersoundsource->Clip()->name, "Stand_Up");
}

TEST_F(SoloPlaythrough, HoldingTheJumpButtonJumps) {
  StartOnTheGround();
  const float ground = Player().GetTransform().Position().y;
  float highest = ground;
  const Vector2 at = Centre(controls::kJumpButton);
  // The finger is handled here and not by Hold, because the height has to be read on every frame
  // to catch the top of the jump.
  Device().BeginTouch(7, at);
  for (int i = 0; i < 10; ++i) {
    Step();
    highest = std::max(highest, Player().GetTransform().Position().y);
  }
  Device().EndTouch(7);
  Step();
  EXPECT_FALSE(UIcontrol::CheckJump);
  EXPECT_GT(highest, ground + 0.05f);  // a jump of 2 m/s against 20 m/s^2 lifts 0.1 m
}

TEST_F(SoloPlaythrough, DiesThreeTimesResumingWithVideosAndFailsTheLevel) {
  StartOnTheGround();
  VideosEnd(true);

  Player().DamagePlayer(40.0f);
  // The bar shows the share of 100 hit points: 40 lost leaves 0.6, and the next 60 bring exactly
  // zero.
  EXPECT_FLOAT_EQ(Hud().Healthvalue->FillAmount(), 0.6f);
  Player().DamagePlayer(60.0f);  // the first death
  ASSERT_TRUE(Shown(Hud().Resumepageset));
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=PreLF"));
  ASSERT_TRUE(UiDriver::Click(controls::kWatchVideoButton));
  // The resume comes some frames after the click. It gives back 50 points and not 100, so 50 are
  // enough for the second death.
  ASSERT_TRUE(StepUntil([&] { return !Player().IsDead; }, 2.0));
  EXPECT_FLOAT_EQ(Player().hitpoints, 50.0f);
  EXPECT_FLOAT_EQ(Hud().Healthvalue->FillAmount(), 0.5f);
  EXPECT_FALSE(Shown(Hud().Resumepageset));

  Player().DamagePlayer(50.0f);  // the second death
  ASSERT_TRUE(Shown(Hud().Resumepageset));
  VideosEnd(true);
  ASSERT_TRUE(UiDriver::Click(controls::kWatchVideoButton));
  ASSERT_TRUE(StepUntil([&] { return !Player().IsDead; }, 2.0));

  // Cleared so that the page's log line found below can come only from the third death.
  log_.Clear();
  Player().DamagePlayer(80.0f);  // the third death fails at once
  EXPECT_FALSE(Shown(Hud().Resumepageset));
  EXPECT_TRUE(Shown(Hud().Levelcompleteset));
  EXPECT_TRUE(Shown(Hud().Levelfailstarset));
  EXPECT_EQ(Hud().Nextbuttontext->GetText(), "RETRY");
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=LF"));
  // The third death is counted as well, although only two resumes were taken.
  EXPECT_EQ(Hud().Resumecount, 3);
}

TEST_F(SoloPlaythrough, HomeFromThePausePageReachesTheMenuRunning) {
  StartOnTheGround();
  ASSERT_TRUE(UiDriver::Click(controls::kPauseButton));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  ASSERT_TRUE(UiDriver::Click(controls::kPauseHomeButton));
  // The pause sets the time scale to zero, and it is global; left there, the menu would start with
  // its time standing still.
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }, 3.0));
}

TEST_F(SoloPlaythrough, ALevelLeftMidShotOrMidThrowStartsTheNextAtRunningSpeedWithTheLookFree) {
  enum class Road { PauseHome, RetryAfterTheThirdDeath };
  enum class Action { Shot, ThrowWhileAiming };
  struct Case {
    const char* name;
    Road road;
    Action action;
  };
  const Case cases[] = {{"home within 1.5 s of a shot", Road::PauseHome, Action::Shot},
                        {"home during a throw", Road::PauseHome, Action::ThrowWhileAiming},
                        {"retry right after a shot", Road::RetryAfterTheThirdDeath, Action::Shot},
                        {"retry during a throw", Road::RetryAfterTheThirdDeath, Action::ThrowWhileAiming}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled up for each case, since a throw takes a grenade from the stock.
    PlayerPrefs::SetInt(Upgradepage::Grenadesavailable, 3);
    StartOnTheGround();
    if (c.road == Road::RetryAfterTheThirdDeath) {
      // Two deaths use up the resumes, so that the next one below fails the level and offers the
      // retry. The 100 also kills from the 50 points a resume gives.
      for (int death = 0; death < 2; ++death) {
        Player().DamagePlayer(100.0f);
        Hud().Resumegame();
      }
    }
    if (c.action == Action::Shot) {
      Hold(controls::kFireButton, 3);
      // The flag outlasts the finger, which is what lets the level be left while it is still set.
      ASSERT_TRUE(raycastfire::IsShooting);
    } else {
      ASSERT_TRUE(UiDriver::Click(controls::kAimButton));
      StepSeconds(0.5);
      ASSERT_TRUE(UiDriver::Click(controls::kGrenadeButton));
      Step();
      ASSERT_TRUE(CameraControllesAssaults::IsThrowinggrenade);
    }
    // The level's HUD, by handle: the next level's may be made where this one lay.
    const Handle<UIcontrol> left(&Hud());
    if (c.road == Road::PauseHome) {
      ASSERT_TRUE(UiDriver::Click(controls::kPauseButton));
      ASSERT_TRUE(UiDriver::Click(controls::kPauseHomeButton));
      ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }, 3.0));
      StartLevel(1);
    } else {
      Player().DamagePlayer(100.0f);
      ASSERT_EQ(Hud().Nextbuttontext->GetText(), "RETRY");
      ASSERT_TRUE(UiDriver::Click(controls::kNextButton));
      // Both halves are needed: UIcontrol::Obj alone could still be the old level's HUD, and the
      // old one gone does not yet mean that the new one is there.
      ASSERT_TRUE(StepUntil([&left] { return !left && UIcontrol::Obj; }, 5.0));
    }
    ASSERT_TRUE(Land());
    StepSeconds(0.5);
    EXPECT_FALSE(raycastfire::IsShooting);
    EXPECT_FALSE(CameraControllesAssaults::IsThrowinggrenade);
    // Aiming and shooting slow the player, so a state carried over would show as a speed below
    // runspeed.
    EXPECT_FLOAT_EQ(Player().speed, Player().runspeed);
  }
}

TEST_F(SoloPlaythrough, ADeadPlayerNeitherFiresNorWalksWhileTheResumeOfferWaits) {
  StartOnTheGround();
  Viewmodelshooter* gun = InHand();
  ASSERT_NE(gun, nullptr);
  // A large reserve keeps the gun from running dry while fire is held, which would look the same
  // as not firing.
  gun->ammo = 1000;
  // Magazine and reserve are added up, because a reload only moves rounds between them: 0 and 1000
  // become 30 and 970, still 1000. Only a shot lowers the sum.
  const int full = gun->currentammo + gun->ammo;
  // Fire held and the stick pushed forward, from before the death to after the resume.
  const Rect stick = controls::JoystickRect();
  Drag(1, stick.Center(), {0.0f, stick.height * 0.1f}, 5, false);
  Device().BeginTouch(2, Centre(controls::kFireButton));
  StepSeconds(0.5);
  ASSERT_LT(gun->currentammo + gun->ammo, full);  // it fires while alive

  Player().DamagePlayer(100.0f);
  ASSERT_TRUE(Shown(Hud().Resumepageset));
  // One frame passes before the counts are taken, so that a shot or a step from the moment of
  // death is not held against the dead player.
  Step();
  const int rounds = gun->currentammo + gun->ammo;
  const Vector3 at = Player().GetTransform().Position();
  StepSeconds(2.0);
  EXPECT_EQ(gun->currentammo + gun->ammo, rounds);
  EXPECT_LT(Vec3::Distance(Player().GetTransform().Position(), at), 0.05f);

  // Both fingers are still down, so firing and walking have to start again without a new touch.
  Hud().Resumegame();
  StepSeconds(1.0);
  EXPECT_LT(gun->currentammo + gun->ammo, rounds);
  EXPECT_GT(Vec3::Distance(Player().GetTransform().Position(), at), 2.0f);
  Device().EndTouch(2);
  Device().EndTouch(1);
  Step();
}

}  // namespace gameplaytest

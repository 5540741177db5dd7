// The combat HUD's touch buttons and the two small canvas components.
#include "combat/blinkingtext.h"
#include "combat/canvashandler.h"
#include "combat/virtualjoystick.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvasscaler.h"
#include "platform/ui/graphicraycaster.h"
#include "tests/combat/hudfixture.h"

using namespace engine;

namespace combattest {

using HudButtons = HudFixture;

// Each case loads the combat scene again through StartHud, with the stock written to PlayerPrefs
// before the HUD exists, so the HUD finds it whenever it reads it.
TEST_F(HudButtons, TheGrenadeButtonSpendsOneFromTheStockPerThrow) {
  struct Case {
    int stock;
    bool throwing;  // a throw already runs
    bool throws;
    int stockAfter;
  };
  // A press needs at least one grenade and no throw under way: a stock of 3 becomes 2, a stock of
  // 0 stays 0 instead of going negative, and a stock of 2 stays 2 while a throw runs.
  const Case cases[] = {{0, false, false, 0}, {1, false, true, 0}, {3, false, true, 2}, {2, true, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stock " << c.stock << (c.throwing ? ", throwing" : ""));
    PlayerPrefs::SetInt(Upgradepage::Grenadesavailable, c.stock);
    StartHud(1, {}, false);
    playercontroller* player = AddPlayer();
    player->IsThrowingGrenade = c.throwing;
    hud_->Throwgrenade();
    // The flag is also set when a throw was already running, so this line alone cannot tell a
    // refused press from an accepted one; the pending call checked next can.
    EXPECT_EQ(player->IsThrowingGrenade, c.throws || c.throwing);
    // No frame runs after the press, so an accepted throw is still waiting in the delayed call
    // while its grenade is already off the stock.
    EXPECT_EQ(player->IsInvoking("Thrownow"), c.throws);
    EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), c.stockAfter);
    if (c.throws) {
      EXPECT_EQ(hud_->Availablegrenadestext->GetText(), std::to_string(c.stockAfter));
    }
  }
}

TEST_F(HudButtons, TheGrenadeCountIsShownWhenTheLevelStarts) {
  PlayerPrefs::SetInt(Upgradepage::Grenadesavailable, 4);
  StartHud(1, {}, false);
  Step();
  EXPECT_EQ(hud_->Availablegrenadestext->GetText(), "4");
}

// The first jump press is used up by standing up: it clears CheckCrouch and leaves CheckJump
// false. Only the second press, made while standing, sets CheckJump, which stays set until
// DisableJumpe clears it.
TEST_F(HudButtons, JumpWhileCrouchingStandsUpInstead) {
  StartHud(1, {}, false);
  AddPlayer();
  hud_->CheckCrouchStatus();
  EXPECT_TRUE(UIcontrol::CheckCrouch);
  // Crouching and standing up play different clips, 5 and 6, so the clip name shows which way the
  // button went.
  EXPECT_EQ(LastClip(), "Clip_5");
  hud_->CheckJumpfunc();
  EXPECT_FALSE(UIcontrol::CheckCrouch);
  EXPECT_FALSE(UIcontrol::CheckJump);
  EXPECT_EQ(LastClip(), "Clip_6");
  hud_->CheckJumpfunc();
  EXPECT_TRUE(UIcontrol::CheckJump);
  hud_->DisableJumpe();
  EXPECT_FALSE(UIcontrol::CheckJump);
}

// One method both enters and leaves the zoom, going by the static Enablezoom flag. The crosshair
// is hidden by switching off its whole object, so the test looks at ActiveSelf and not at the
// Image component.
TEST_F(HudButtons, AimingTwiceBringsTheCrosshairBack) {
  StartHud(1, {}, false);
  hud_->CheckZoomstatus();
  EXPECT_TRUE(UIcontrol::Enablezoom);
  EXPECT_FALSE(hud_->Crosshair->GetGameObject().ActiveSelf());
  EXPECT_EQ(LastClip(), "Clip_1");
  hud_->CheckZoomstatus();
  EXPECT_FALSE(UIcontrol::Enablezoom);
  EXPECT_TRUE(hud_->Crosshair->GetGameObject().ActiveSelf());
  EXPECT_EQ(LastClip(), "Clip_0");
}

TEST_F(HudButtons, FireSetsTheFlagsAndAPressWithoutATouchStoresNoFinger) {
  StartHud(1, {}, false);
  // A finger left over from before makes the check below mean something: the -1 can only come from
  // Shootnow overwriting the 5.
  Virtualjoystick::Fingerid1 = 5;
  hud_->Shootnow();
  EXPECT_TRUE(UIcontrol::Enableshoot);
  EXPECT_FALSE(playercontroller::Isshootingstopped);
  EXPECT_EQ(Virtualjoystick::Fingerid1, -1);  // a mouse or tap press has no finger
  // Two fingers are down, 3 first and then 8, and the press stores 8, the one that began last.
  engine_.Service<InputSystem>().State().BeginTouch(3, {100, 100});
  engine_.Service<InputSystem>().State().BeginTouch(8, {200, 100});
  Step();
  hud_->Shootnow();
  EXPECT_EQ(Virtualjoystick::Fingerid1, 8);
  // Release undoes all three values the press set, and the finger goes back to -1 although both
  // touches are still down.
  hud_->Stopshootnow();
  EXPECT_FALSE(UIcontrol::Enableshoot);
  EXPECT_TRUE(playercontroller::Isshootingstopped);
  EXPECT_EQ(Virtualjoystick::Fingerid1, -1);
}

TEST_F(HudButtons, PauseStopsTheClockUntilResumed) {
  StartHud(1, {}, false);
  hud_->Showpauseset();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Shown(hud_->Pauseset));
  // With the time scale at 0 the ten steps still run frames but add nothing to game time, so the
  // two readings must be exactly equal.
  const double before = Now();
  Step(10);
  EXPECT_EQ(Now(), before);
  hud_->Hidepauseset();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Shown(hud_->Pauseset));
}

TEST_F(HudButtons, TheLauncherButtonsSwitchThemselvesOff) {
  StartHud(1, {}, false);
  AddPlayer();
  for (bool take : {true, false}) {
    SCOPED_TRACE(take);
    // Both buttons are switched on again for each pass because the press hides both; otherwise the
    // second pass would find them already off and prove nothing.
    hud_->Launcherobj->SetActive(true);
    hud_->Weaponobj->SetActive(true);
    if (take) hud_->EnableLauncher();
    else hud_->DisableLauncher();
    EXPECT_EQ(playercontroller::Obj->IsLauncherenabled, take);
    EXPECT_FALSE(hud_->Launcherobj->ActiveSelf());
    EXPECT_FALSE(hud_->Weaponobj->ActiveSelf());
  }
}

TEST(BlinkingText, IsHiddenForTheFirstHalfOfEverySecond) {
  Debug::SetQuiet(true);
  Engine engine;
  GameObject* o = GameObject::Create("Blink");
  auto* text = o->AddComponent<Text>();
  // The text starts switched off, so its first showing at frame 5 must come from the blinking
  // component.
  text->SetEnabled(false);
  o->AddComponent<BlinkingText>();
  struct Probe {
    int frames;  // of 0.1 s since the start
    bool shown;
  };
  // Ten frames of 0.1 s make one second. Frames 1 to 4 are hidden, frame 5 (0.5 s) already counts
  // as the shown half, and frame 10 begins the next hidden half.
  const Probe probes[] = {{1, false}, {4, false}, {5, true}, {9, true}, {10, false}, {14, false}, {15, true}};
  int at = 0;
  for (const Probe& p : probes) {
    // Only the difference to the previous probe is stepped: one frame from 4 to 5, four from 5 to
    // 9.
    engine.StepFrames(p.frames - at, 0.1f);
    at = p.frames;
    EXPECT_EQ(text->Enabled(), p.shown) << p.frames;
  }
}

TEST(Canvashandler, SwitchesTheCanvasWithItsObject) {
  Debug::SetQuiet(true);
  Engine engine;
  GameObject* o = GameObject::Create("Canvas");
  auto* canvas = o->AddComponent<Canvas>();
  auto* raycaster = o->AddComponent<GraphicRaycaster>();
  auto* scaler = o->AddComponent<CanvasScaler>();
  o->AddComponent<Canvashandler>();
  engine.Step(0.02f);
  o->SetActive(false);
  // The "or" under EXPECT_FALSE demands that all three components are off; the "and" below demands
  // that all three are back on.
  EXPECT_FALSE(canvas->Enabled() || raycaster->Enabled() || scaler->Enabled());
  o->SetActive(true);
  EXPECT_TRUE(canvas->Enabled() && raycaster->Enabled() && scaler->Enabled());
}

}  // namespace combattest

// The first level's hint overlay as the combat scene authors it: the skydive hints
// through the ride, the shooting hints after the landing, the background with them,
// and the online rule of the first matches.
#include "combat/authoring/tutorialnew.h"
#include "combat/playercontroller.h"
#include "combat/viewmodelshooter.h"
#include "menus/menupage.h"
#include "scenes/gameplay/tutorialoverlay.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;

namespace gameplaytest {
namespace {

constexpr const char* kFlyHintsOn = "Tutorial: skydive hints on";

class Tutorial : public GameplayFixture {
 protected:
  // IsMultiplayer is static and outlives a test, so it is put back here even when an ASSERT ends
  // the online test halfway; otherwise the next solo test would start as an online match.
  ~Tutorial() override { Menupage::IsMultiplayer = false; }
  // The true argument lets the search find an inactive object too. The level 2 test depends on
  // that: it expects the overlay to exist and yet be switched off.
  static Tutorialnew* Overlay() { return GameObject::FindObjectOfType<Tutorialnew>(true); }
  static bool FlyHints() { return IsShown(Overlay()->Flycontrolset); }
  static bool ShootHints() { return IsShown(Overlay()->Shootcontrolset); }
  static bool Background() { return IsShown(Overlay()->Bgobj); }
  // Upgradepage::Gunindexvalue picks the gun object, and the first of its shooters that casts to
  // Viewmodelshooter is returned. Null means the gun has none, so callers check before using it.
  Viewmodelshooter* GunInHand() {
    for (Gunshooter* s : playercontroller::ShootersOn(Player().Allguns[static_cast<size_t>(Upgradepage::Gunindexvalue)].Get()))
      if (auto* v = dynamic_cast<Viewmodelshooter*>(s)) return v;
    return nullptr;
  }
};

TEST_F(Tutorial, LevelsAboveTheFirstShowNoHintsAtAll) {
  StartLevel(2);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(TutorialHints::Obj);
  EXPECT_FALSE(Overlay()->GetGameObject().ActiveSelf());
  ASSERT_TRUE(Land());
  EXPECT_FALSE(ShootHints());
  EXPECT_FALSE(Background());
  EXPECT_FALSE(log_.ContainsPart("Tutorial:"));
}

TEST_F(Tutorial, SoloSkydiveHintsShowFromTheFirstFrameAndAgainAtThreeSeconds) {
  StartLevel(1);
  Step();
  EXPECT_TRUE(FlyHints());
  EXPECT_EQ(log_.Count(kFlyHintsOn), 1);
  // With the frame stepped above, this runs just past the three second mark, so the second log
  // line can only come from the repeat.
  StepSeconds(3.1);
  EXPECT_TRUE(FlyHints());
  EXPECT_EQ(log_.Count(kFlyHintsOn), 2);
}

TEST_F(Tutorial, AnEarlyJumpPutsTheSkydiveHintsAwayForGood) {
  StartLevel(1);
  StepSeconds(0.5);
  ASSERT_TRUE(FlyHints());
  Playerflycontroller::Obj->Jumpnow();
  EXPECT_FALSE(FlyHints());
  // 0.5 s and then 4.0 s reach 4.5 s, well past the repeat at three seconds. The count staying at
  // 1 shows that the jump also cancelled the repeat, not just the hints then on screen.
  StepSeconds(4.0);
  EXPECT_FALSE(FlyHints());
  EXPECT_EQ(log_.Count(kFlyHintsOn), 1);
}

TEST_F(Tutorial, TheLandingShowsTheShootingHintsOverTheBackgroundAndTheirButtonClosesBoth) {
  StartLevel(1);
  ASSERT_TRUE(Land());
  EXPECT_FALSE(FlyHints());
  EXPECT_TRUE(ShootHints());
  EXPECT_TRUE(Background());
  EXPECT_EQ(Overlay()->Step, TutorialHints::kShootStep);
  ASSERT_TRUE(UiDriver::Click(scenes::kTutorialCloseButton));
  EXPECT_FALSE(Overlay()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Background());
  EXPECT_TRUE(log_.Contains("Tutorial: shooting hints off"));
}

TEST_F(Tutorial, TheFirstReloadUnderTheShootingHintsIsTheNextStep) {
  StartLevel(1);
  ASSERT_TRUE(Land());
  StepSeconds(1.0);
  Viewmodelshooter* gun = GunInHand();
  ASSERT_NE(gun, nullptr);
  // With a single round left, the first shot empties the gun and the reload follows within the
  // three seconds allowed below.
  gun->currentammo = 1;
  UIcontrol::Enableshoot = true;
  ASSERT_TRUE(StepUntil([&] { return gun->isreloading; }, 3.0));
  // Enableshoot is static, so firing is turned off again once the reload has been seen.
  UIcontrol::Enableshoot = false;
  EXPECT_EQ(Overlay()->Step, TutorialHints::kReloadedStep);
}

// A gun reports every reload; only one under the shooting hints moves the step on.
TEST_F(Tutorial, AReloadDuringTheSkydiveHintsMovesNoStep) {
  StartLevel(1);
  Step();
  ASSERT_EQ(Overlay()->Step, TutorialHints::kFlyStep);
  TutorialHints::Reloaded();
  EXPECT_EQ(Overlay()->Step, TutorialHints::kFlyStep);
  EXPECT_TRUE(FlyHints());
  ASSERT_TRUE(Land());
  EXPECT_EQ(Overlay()->Step, TutorialHints::kShootStep);
}

// Online, the skydiver's first frame and its landing make the same two calls.
TEST_F(Tutorial, OnlineOnlyTheFirstMatchShowsHintsAndOnlyTheShootingOnes) {
  struct Case {
    int matches;
    bool shootHints, background, overlayOn;
  };
  // Match 1 gets the shooting hints and the background, while match 2 gets nothing and loses the
  // overlay itself. The skydive hints stay hidden in both.
  for (const Case& c : {Case{1, true, true, true}, Case{2, false, false, false}}) {
    SCOPED_TRACE(c.matches);
    // The count is stored before the overlay is built and stepped, so its first frame already sees
    // the right match.
    PlayerPrefs::SetInt("MplayCount", c.matches);
    Menupage::IsMultiplayer = true;
    UIcontrol::Levelselected = 1;
    GameObject* canvas = GameObject::Create("Canvas");
    Tutorialnew* overlay = scenes::BuildTutorialOverlay(&canvas->GetTransform());
    Step();
    overlay->ShowFlycontrolset();
    EXPECT_FALSE(IsShown(overlay->Flycontrolset));
    EXPECT_TRUE(log_.Contains(std::to_string(c.matches) + "multiplayer"));
    StepSeconds(3.5);  // no repeat online
    EXPECT_FALSE(IsShown(overlay->Flycontrolset));
    overlay->Showshootcontrolset();
    EXPECT_EQ(IsShown(overlay->Shootcontrolset), c.shootHints);
    EXPECT_EQ(IsShown(overlay->Bgobj), c.background);
    EXPECT_EQ(overlay->GetGameObject().ActiveSelf(), c.overlayOn);
    // Each case builds its own canvas. The old one is destroyed and a frame is stepped, so that
    // two overlays do not overlap.
    Destroy(canvas);
    Step();
  }
}

}  // namespace
}  // namespace gameplaytest

// The level autopilot through the screen alone: the jump button, the fly stick and the
// parachute on the way down, the first level's hints after the landing, then the look drag and the held fire button against a
// soldier it has to turn around to find.
#include "combat/tutorialhints.h"
#include "platform/soldiers/basescript.h"
#include "platform/soldiers/healthscript.h"
#include "scenes/gameplay/combatautopilot.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;

namespace gameplaytest {
namespace {

class CombatAutopilotTest : public GameplayFixture {
 protected:
  // Steps with the autopilot at the controls until `done` or `maxSeconds` pass.
  bool PlayUntil(const std::function<bool()>& done, double maxSeconds) {
    return StepUntil(
        [&] {
          if (done()) return true;
          autopilot_.Frame(Device());
          return false;
        },
        maxSeconds);
  }

  scenes::CombatAutopilot autopilot_;
};

TEST_F(CombatAutopilotTest, JumpsByTheButtonOpensTheParachuteAndLands) {
  StartLevel(1);
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Playerflycontroller::Obj); }, 1.0));
  Handle<Playerflycontroller> flyer = Playerflycontroller::Obj;
  ClearEnemies();
  bool parachuteInTheAir = false;
  double jumpedAt = -1.0;
  const bool landed = PlayUntil(
      [&] {
        if (!flyer) return true;
        if (jumpedAt < 0.0 && flyer->HasJumped()) jumpedAt = Now();
        parachuteInTheAir = parachuteInTheAir || (flyer->Flycount == 1 && !flyer->Isreachedground);
        return flyer->Isreachedground;
      },
      60.0);
  ASSERT_TRUE(landed);
  ASSERT_GE(jumpedAt, 0.0);
  // The button shows 3 s into the level; the countdown would jump at 15 s.
  EXPECT_LT(jumpedAt - levelStarted_, 6.0);
  EXPECT_TRUE(parachuteInTheAir);
  EXPECT_FALSE(log_.ContainsPart("UiDriver:")) << "a press missed its button";
  ASSERT_TRUE(StepUntil([] { return playercontroller::Obj && playercontroller::Obj->_Joystickinput; }, 5.0));
  // On the ground it reads the shooting hints, then closes them by their button.
  ASSERT_TRUE(TutorialHints::Obj);
  EXPECT_TRUE(PlayUntil([] { return !TutorialHints::Obj->GetGameObject().ActiveSelf(); }, 4.0));
}

TEST_F(CombatAutopilotTest, TurnsAroundOntoASoldierBehindAndShootsItDown) {
  StartLevel(1);
  ASSERT_TRUE(Land());
  StepSeconds(2.0);
  // A rifleman standing 20 m behind the player's back.
  const Transform& camera = Player().mycamera->GetTransform();
  Vector3 back = -camera.Forward();
  back.y = 0.0f;
  back = Vec3::Normalize(back);
  const Vector3 at = camera.Position() + back * 20.0f;
  GameObject* soldier = Templates::Instantiate("Character1", {at.x, 0.0f, at.z}, Quat::LookRotation(-back));
  AIproperties* ai = soldier->GetComponent<AIproperties>();
  ai->_Basescriptref->idleBehaviour = soldiers::IdleBehaviour::Stand;
  Handle<soldiers::HealthScript> health = ai->_Healthscriptref;

  bool fired = false;
  const bool down = PlayUntil(
      [&] {
        fired = fired || UIcontrol::Enableshoot;
        return !health || health->Isdead;
      },
      20.0);
  EXPECT_TRUE(down);
  EXPECT_TRUE(fired) << "it shoots by holding the fire button";
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  EXPECT_FALSE(log_.ContainsPart("UiDriver:")) << "a press missed its button";
}

// Soldiers standing where no shot reaches them from where the player is: up on a roof
// near its edge, behind a crate close by, and below the edge of the roof the player
// stands on.
// It moves until one does.
TEST_F(CombatAutopilotTest, FindsAClearShotAtASoldierUpHighBehindCoverOrRightBelow) {
  struct Case {
    const char* name;
    Vector3 soldier, player;
  };
  const Case cases[] = {
      {"on a roof", {60.0f, 20.0f, 50.0f}, {60.0f, 1.0f, 40.0f}},  // 2 m in from the edge, 20 m up
      {"behind a crate", {8.0f, 0.0f, 9.4f}, {8.0f, 1.0f, -1.0f}},
      {"too steep below a roof's edge", {-46.5f, 0.0f, 0.0f}, {-49.0f, 9.0f, 0.0f}},
      {"at the foot of the wall under the player", {69.6f, 0.0f, 72.7f}, {70.0f, 21.0f, 71.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(1);
    ASSERT_TRUE(Land());
    StepSeconds(2.0);
    Player().GetTransform().SetPosition(c.player);
    Step();
    GameObject* soldier = Templates::Instantiate("Character1", c.soldier, Quat::Identity());
    AIproperties* ai = soldier->GetComponent<AIproperties>();
    ai->_Basescriptref->idleBehaviour = soldiers::IdleBehaviour::Stand;
    ai->_Gunscript->SetEnabled(false);  // it takes the shots; the test is about finding them
    Handle<soldiers::HealthScript> health = ai->_Healthscriptref;
    EXPECT_TRUE(PlayUntil([&] { return !health || health->Isdead; }, 60.0));
  }
}

// Landed on a soldier's head, where no shot reaches straight down and a walk for a clear
// shot ends where it starts: it steps off and hurts it, or leaves the level by the pause
// page saying why.
TEST_F(CombatAutopilotTest, StepsOffTheHeadOfASoldierItLandedOn) {
  StartLevel(7);
  ASSERT_TRUE(Land());
  StepSeconds(2.0);
  const Vector3 ground = Player().GetTransform().Position();
  GameObject* soldier = Templates::Instantiate("Character1", {ground.x, 0.0f, ground.z}, Quat::Identity());
  AIproperties* ai = soldier->GetComponent<AIproperties>();
  ai->_Basescriptref->idleBehaviour = soldiers::IdleBehaviour::Stand;
  ai->_Gunscript->SetEnabled(false);  // the test is about getting a shot in, not surviving
  Handle<soldiers::HealthScript> health = ai->_Healthscriptref;
  const float full = health->health;
  Step();
  Player().GetTransform().SetPosition({ground.x, 2.6f, ground.z});
  StepSeconds(1.0);
  ASSERT_NEAR(Vec3::Distance(Vector3{ground.x, 0.0f, ground.z},
                             Vector3{Player().GetTransform().Position().x, 0.0f, Player().GetTransform().Position().z}),
              0.0f, 0.5f)
      << "the player stands on the soldier's head";
  ASSERT_GT(Player().GetTransform().Position().y, 1.5f);
  bool steppedOff = false;
  EXPECT_TRUE(PlayUntil(
      [&] {
        const Vector3 p = Player().GetTransform().Position();
        steppedOff = steppedOff || Vec3::Distance(Vector3{p.x, 0.0f, p.z}, Vector3{ground.x, 0.0f, ground.z}) > 2.0f;
        return !health || health->health < full || autopilot_.GivenUp();
      },
      200.0));
  EXPECT_TRUE(steppedOff) << "off the soldier's head";
  if (autopilot_.GivenUp()) {
    EXPECT_TRUE(log_.ContainsPart("autopilot: no enemy hurt for 150 s")) << "it says why it leaves";
  }
}

// A tough soldier near the edge of the tallest roof shows from the ground only from far
// off: it aims at it through the sights.
TEST_F(CombatAutopilotTest, ShootsAFarSoldierOnARoofThroughTheSights) {
  StartLevel(30);
  ASSERT_TRUE(Land());
  StepSeconds(2.0);
  Player().GetTransform().SetPosition({148.5f, 1.0f, 58.7f});
  Step();
  GameObject* soldier = Templates::Instantiate("Character3", {69.5f, 20.0f, 58.8f}, Quat::Identity());
  AIproperties* ai = soldier->GetComponent<AIproperties>();
  ai->_Basescriptref->idleBehaviour = soldiers::IdleBehaviour::Stand;
  Handle<soldiers::HealthScript> health = ai->_Healthscriptref;
  health->health = 250.0f;
  bool aimed = false;
  EXPECT_TRUE(PlayUntil(
      [&] {
        aimed = aimed || UIcontrol::Enablezoom;
        return !health || health->Isdead;
      },
      60.0));
  EXPECT_TRUE(aimed) << "by the aim button";
  EXPECT_FALSE(log_.ContainsPart("UiDriver:")) << "a press missed its button";
}

}  // namespace
}  // namespace gameplaytest

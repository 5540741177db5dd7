/*
 * Checks the authored level tables and the combat scene built from them: static geometry,
 * navigation mesh, start points, HUD and the solo player's landing. The first test reads the
 * tables alone; the others load a level through StartLevel, and those that need the first-person
 * player then call Land, which relies on that loaded level. Level numbers count from 1, while the
 * target and enemy tables and the list of start points count from 0.
 */
#include <string>

#include "combat/levelcount.h"
#include "combat/levelshandler.h"
#include "combat/playerflycontroller.h"
#include "platform/navigation/navigationworld.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "scenes/gameplay/leveltables.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;
namespace controls = scenes::gameplaycontrols;

namespace gameplaytest {

TEST(LevelTables, CoverEveryLevelOfTheMissionGrid) {
  const scenes::LevelTables& t = scenes::AuthoredLevelTables();
  EXPECT_EQ(t.targets.size(), static_cast<size_t>(kLevelCount));
  EXPECT_EQ(t.enemies.size(), static_cast<size_t>(kLevelCount));
  EXPECT_EQ(t.health.size(), static_cast<size_t>(kLevelCount));
  // Rewards are indexed by the level number itself, hence one entry more than there are levels:
  // level 1's reward sits at index 1, and entry 0 is left unchecked.
  EXPECT_EQ(t.rewards.size(), static_cast<size_t>(kLevelCount) + 1);
  for (int i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE(i + 1);
    // A level can be won: there are at least as many soldiers as kills needed.
    EXPECT_GE(t.enemies[static_cast<size_t>(i)], t.targets[static_cast<size_t>(i)]);
    EXPECT_GT(t.rewards[static_cast<size_t>(i) + 1], 0);
  }
}

using GameplayScene = GameplayFixture;

TEST_F(GameplayScene, BuildsStaticGeometryAndANavigationMeshFromIt) {
  StartLevel(1);
  NavigationWorld& nav = engine_.Service<NavigationWorld>();
  ASSERT_TRUE(nav.HasNavMesh());
  EXPECT_GT(nav.PolygonCount(), 0);
  int boxes = 0;
  // A box attached to a rigid body adds 0, so moving bodies cannot make up the count of static
  // ones.
  for (BoxCollider* b : GameObject::FindObjectsOfType<BoxCollider>()) boxes += b->AttachedRigidbody() ? 0 : 1;
  EXPECT_GT(boxes, 20);  // ground, walls, buildings, cover
  const GameObject* ground = GameObject::Find("GraphicsMap/Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->CompareTag("Ground"));
}

TEST_F(GameplayScene, EveryStartPointLiesOverOpenGround) {
  StartLevel(1);
  Step(2);  // the colliders are in the physics world
  const Levelshandler* levels = Levelshandler::Obj.Get();
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->Alllevels.size(), static_cast<size_t>(kLevelCount));
  for (const auto& point : levels->Alllevels) {
    SCOPED_TRACE(point->Name());
    RaycastHit hit;
    // A roof or a piece of cover under the point would be hit before the ground and fail the name
    // check below.
    ASSERT_TRUE(Physics::Raycast(point->GetTransform().Position(), Vec3::Down(), hit, 1000.0f));
    EXPECT_EQ(hit.collider->Name(), "Ground");
  }
}

TEST_F(GameplayScene, SetsTheLevelUpAndReportsItToTheAdHub) {
  StartLevel(3);
  Step();
  const scenes::LevelTables& t = scenes::AuthoredLevelTables();
  // Level 3 is entry 2 of both tables.
  EXPECT_EQ(UIcontrol::Leveltarget, t.targets[2]);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, t.enemies[2]);
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=InGame"));
  // The counters above are read in the first frames, the target text only after this wait of just
  // over a second.
  StepSeconds(1.1);
  EXPECT_EQ(Hud().Targettext->GetText(), "0 / " + std::to_string(t.targets[2]));
}

TEST_F(GameplayScene, TheSoloPlayerIsCreatedOffAndLandsBelowTheLevelsStartPoint) {
  StartLevel(2);
  Step();
  ASSERT_TRUE(playercontroller::Obj);
  EXPECT_EQ(M_IngameHandler::mee->MyPlayer_Ref.Get(), playercontroller::Obj.Get());
  // The body exists from the start but stays inactive through the flight; Land polls for it to
  // become active.
  EXPECT_FALSE(Player().GetGameObject().ActiveSelf());
  EXPECT_TRUE(Shown(Hud().ChoperObj));
  StepSeconds(3.05);
  EXPECT_TRUE(Shown(Hud().Flycontrolset));
  // Level 2's start point is entry 1, read here before the jump so the landing can be measured
  // against it.
  const Vector3 start = Levelshandler::Obj->Alllevels[1]->GetTransform().Position();
  ASSERT_TRUE(Land());
  EXPECT_FALSE(Shown(Hud().Flycontrolset));
  EXPECT_TRUE(Shown(Hud().Shootingcontrolset));
  EXPECT_EQ(Player()._Joystickinput.Get(), M_IngameHandler::mee->M_joyStick[1].Get());
  // Five above where the body touched down, not far from under the level's start point.
  const Vector3 body = Playerflycontroller::Obj->GetTransform().Position();
  const Vector3 at = Player().GetTransform().Position();
  EXPECT_NEAR(at.x, body.x, 0.01f);
  EXPECT_NEAR(at.z, body.z, 0.01f);
  EXPECT_NEAR(at.y, body.y + 5.0f, 0.01f);
  // Heights are zeroed so that only drift across the map counts: a landing 30 off in x and 40 in z
  // is 50 away and passes.
  EXPECT_LT(Vec3::Distance(Vector3{at.x, 0, at.z}, Vector3{start.x, 0, start.z}), 60.0f);
  StepSeconds(2.0);  // falls to the ground
  EXPECT_LT(Player().GetTransform().Position().y, 1.5f);
}

TEST_F(GameplayScene, EveryNamedControlIsOnTheHud) {
  StartLevel(1);
  ASSERT_TRUE(Land());
  for (const char* name : {controls::kFireButton, controls::kJumpButton, controls::kAimButton, controls::kCrouchButton,
                           controls::kGrenadeButton, controls::kPauseButton, controls::kMoreGamesButton}) {
    SCOPED_TRACE(name);
    EXPECT_NE(UiDriver::FindButton(name), nullptr);
    Vector2 centre;
    EXPECT_TRUE(controls::WidgetCenter(name, centre));
  }
  const Rect stick = controls::JoystickRect();
  EXPECT_GT(stick.width, 0.0f);
  // The look point touches nothing.
  EXPECT_TRUE(EventSystem::Current().RaycastAll(controls::LookPoint()).empty());
  // The stick's centre must hit something, which shows that the empty result above is not just a
  // raycast that finds nothing anywhere.
  EXPECT_FALSE(EventSystem::Current().RaycastAll(stick.Center()).empty());
}

}  // namespace gameplaytest

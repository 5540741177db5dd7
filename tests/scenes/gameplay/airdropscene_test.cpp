// The combat scene's airdrop and enemy soldiers as authored: the templates, the pools,
// the cover points, and a level whose paratroopers land on the map and fight.
#include <string>

#include "combat/aiplayerflycontroller.h"
#include "combat/createaiplayer.h"
#include "combat/enemyfinder.h"
#include "combat/poolmanager.h"
#include "platform/navigation/navmesh.h"
#include "platform/soldiers/covernode.h"
#include "platform/soldiers/gunscript.h"
#include "platform/soldiers/hitbox.h"
#include "scenes/gameplay/combatmap.h"
#include "scenes/gameplay/droproute.h"
#include "scenes/gameplay/soldiertemplates.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;

namespace gameplaytest {
namespace {

// Checks the airdrop from its parts up to a whole fight. The first tests instantiate the authored
// templates and look at pools, drop route and cover; the later ones run a level until paratroopers
// have turned into soldiers, soldiers have hurt the player, and the last kill has ended the level.
// Each test starts its own level, and those that depend on landing or combat step the simulation
// until a condition holds or a time limit runs out.
class AirdropScene : public GameplayFixture {
 protected:
  static std::vector<AIproperties*> Soldiers() { return GameObject::FindObjectsOfType<AIproperties>(); }
};

TEST_F(AirdropScene, EveryParatrooperBecomesASoldierWithItsHitBoxes) {
  StartLevel(1);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    GameObject* trooper = Templates::Instantiate("InitialCharacter" + std::to_string(i), {0, 500, 0}, Quat::Identity());
    ASSERT_NE(trooper, nullptr);
    EXPECT_TRUE(trooper->CompareTag("AIhitbox"));
    ASSERT_NE(trooper->GetComponent<AIplayerflycontroller>(), nullptr);
    // The index picks a soldier kind, so it must stay within 1 to kSoldierKinds, the same numbers
    // the loop below appends to "Character" to find the templates.
    const int soldier = trooper->GetComponent<CreateAIplayer>()->AIplayerIndexvalue;
    EXPECT_GE(soldier, 1);
    EXPECT_LE(soldier, scenes::kSoldierKinds);
    Destroy(trooper);
  }
  for (int n = 1; n <= scenes::kSoldierKinds; ++n) {
    SCOPED_TRACE(n);
    GameObject* soldier = Templates::Instantiate("Character" + std::to_string(n), {0, 0, 0}, Quat::Identity());
    ASSERT_NE(soldier, nullptr);
    const AIproperties* ai = soldier->GetComponent<AIproperties>();
    ASSERT_NE(ai, nullptr);
    // The gun holds its pool index as a plain number beside the soldier's bullet type; if the two
    // disagreed, it would draw another bullet's pool.
    EXPECT_EQ(ai->_Gunscript->Bullettypevalue, AIproperties::PoolIndexOf(ai->_Currentbullettype));
    bool neck = false;
    for (soldiers::HitBox* box : soldier->GetComponentsInChildren<soldiers::HitBox>(true)) {
      EXPECT_TRUE(box->GetGameObject().CompareTag("HitBox"));
      // Every box must lead to the soldier's one health script, or a hit on that part would hurt
      // something else.
      EXPECT_EQ(box->Health(), ai->_Healthscriptref.Get());
      neck = neck || box->GetGameObject().Name() == "NeckHead";
    }
    EXPECT_TRUE(neck);
    Destroy(soldier);
  }
}

TEST_F(AirdropScene, EverySoldierPoolHasItsTemplate) {
  StartLevel(1);
  const Poolmanager* pools = Poolmanager::Obj.Get();
  ASSERT_NE(pools, nullptr);
  // The bound is inclusive, so the Grenadeexplosion pool is checked too.
  for (int index = 0; index <= Poolindex::Grenadeexplosion; ++index) {
    SCOPED_TRACE(index);
    const Template& t = pools->Allbulletobjects[static_cast<size_t>(index)].Objecttoinstantiate;
    ASSERT_TRUE(t.IsSet());
    EXPECT_TRUE(Templates::Exists(t.name));
  }
}

TEST_F(AirdropScene, TheRouteHasAStartPerLevelAndPerDropPointAndCoverLiesByTheCrates) {
  EXPECT_GE(scenes::AuthoredDropRoute().startPoints.size(), 25u);
  StartLevel(1);
  const auto nodes = GameObject::FindObjectsOfType<soldiers::CoverNode>();
  EXPECT_GE(nodes.size(), scenes::CoverBlocks().size() * 2);
  EXPECT_TRUE(log_.Contains("Controll Script....."));
}

TEST_F(AirdropScene, ALevelsParatroopersLandOnTheMapAndBecomeItsSoldiers) {
  StartLevel(1);
  Step();  // the level is set up on its first frame
  // Taken before anybody lands: it is the number of soldiers to wait for, and the check at the end
  // shows that turning a paratrooper into a soldier does not change the count.
  const int enemies = UIcontrol::Numberofenemiesalive;
  ASSERT_GT(enemies, 0);
  ASSERT_TRUE(StepUntil([&] { return static_cast<int>(Soldiers().size()) == enemies; }, 60.0));
  for (AIproperties* soldier : Soldiers()) {
    SCOPED_TRACE(soldier->GetGameObject().Name());
    const Vector3 at = soldier->GetTransform().Position();
    EXPECT_LT(std::fabs(at.x), scenes::kMapHalfSize);
    EXPECT_LT(std::fabs(at.z), scenes::kMapHalfSize);
    EXPECT_TRUE(soldier->_Thisagent->IsOnNavMesh());
    EXPECT_GE(soldier->_Targetscriptref->myTeamID, 2);
  }
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, enemies);
}

// Nothing leads up onto a roof, and one far in from the edge shows to nobody below.
TEST_F(AirdropScene, AParatrooperAtRestOnARoofBecomesASoldierAtTheBuildingsFoot) {
  struct Case {
    const char* where;
    Vector3 trooper;
    bool held;  // by something up there, above the roof
  };
  // Over the tallest building's roof, 20 m up on a block of 24 m round (60, 60).
  const Case cases[] = {{"in the middle", {60, 21.5f, 60}, false},
                        {"near the east edge", {70, 21.5f, 55}, false},
                        {"held above it", {62, 25.0f, 58}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    StartLevel(1);
    Step();
    ClearEnemies();
    GameObject* trooper = Templates::Instantiate("InitialCharacter1", c.trooper, Quat::Identity());
    // A kinematic body is not pulled down by gravity, so the held trooper stays at 25 m, 5 m above
    // the roof, while the others drop the last metre or so onto it.
    trooper->GetComponent<Rigidbody>()->SetIsKinematic(c.held);
    AIplayerflycontroller* t = trooper->GetComponent<AIplayerflycontroller>();
    ASSERT_TRUE(StepUntil([&] { return t->Created == 1; }, 3.0));
    const GameObject* soldier = t->GetComponent<CreateAIplayer>()->obj.Get();
    ASSERT_NE(soldier, nullptr);
    const Vector3 at = soldier->GetTransform().Position();
    EXPECT_LT(at.y, 1.5f);
    // The block is square, so the larger of the two offsets tells whether a point is outside. Its
    // walls are 12 m from the centre: x = 72.6 gives 12.6 and passes, half a metre clear of the
    // wall.
    EXPECT_GT(std::max(std::fabs(at.x - 60.0f), std::fabs(at.z - 60.0f)), 12.5f) << "clear of the wall";
    // Measured flat, without the height. From the middle of the roof the nearest wall is 12 m
    // away, so together with the check above the soldier must stand between 12.5 m and 14 m out.
    EXPECT_LT(Vec3::Distance({at.x, 0, at.z}, {c.trooper.x, 0, c.trooper.z}), 14.0f) << "off the nearest side";
    EXPECT_NE(soldier->Name().find("  @Building_NE"), std::string::npos);
    ASSERT_TRUE(StepUntil([&] { return soldier->GetComponent<AIproperties>()->_Thisagent->IsOnNavMesh(); }, 1.0));
  }
}

TEST_F(AirdropScene, SoldiersFindThePlayerOnTheGroundAndShootAtIt) {
  StartLevel(1);
  ASSERT_TRUE(Land(true));
  const float health = Player().hitpoints;
  ASSERT_TRUE(StepUntil([&] { return Player().hitpoints < health || Player().IsDead; }, 60.0));
  // Something to shoot back at: the nearest soldier in sight of the player's eyes.
  const Transform& eye = Player().mycamera->GetTransform();
  bool seen = false;
  // At most 1000 steps, with a search before each; it stops stepping once a soldier is seen.
  for (int i = 0; i < 20 * 50 && !seen; ++i) {
    seen = Enemyfinder::NearestVisible(eye.Position(), &Player().GetTransform()).object != nullptr;
    if (!seen) Step();
  }
  EXPECT_TRUE(seen);
}

TEST_F(AirdropScene, TheTargetKillOfASoldierFliesTheLastBulletToItAndCompletesTheLevelOnce) {
  StartLevel(1);
  ASSERT_TRUE(Land());
  StepSeconds(2.0);  // on its feet, the gun ready
  // One kill now meets the target, so the soldier made below is the level's last.
  UIcontrol::Leveltarget = 1;
  // A rifleman 15 m along the view, standing still, its neck and chest in the line of fire.
  const Transform& camera = Player().mycamera->GetTransform();
  Vector3 forward = camera.Forward();
  forward.y = 0.0f;
  // Normalized after the height is dropped, so the 15 m are measured along the ground. A view of
  // (0, -0.6, 0.8) flattens to (0, 0, 0.8), which would put the soldier only 12 m away.
  forward = Vec3::Normalize(forward);
  camera.GetGameObject().GetTransform().SetRotation(Quat::LookRotation(forward));
  const Vector3 at = camera.Position() + forward * 15.0f;
  GameObject* soldier = Templates::Instantiate("Character1", {at.x, 0.0f, at.z}, Quat::LookRotation(-forward));
  AIproperties* ai = soldier->GetComponent<AIproperties>();
  ai->_Basescriptref->idleBehaviour = soldiers::IdleBehaviour::Stand;
  // A handle, because the soldier is removed when it dies; the wait below tests the handle before
  // it reads Isdead.
  Handle<soldiers::HealthScript> health = ai->_Healthscriptref;
  UIcontrol::Enableshoot = true;
  ASSERT_TRUE(StepUntil([] { return playercontroller::Obj->Finalbulletnow; }, 10.0));
  // The trigger is released as soon as the final bullet is under way, so what follows comes from
  // that bullet alone.
  UIcontrol::Enableshoot = false;
  EXPECT_TRUE(health->IsFinalChar);
  EXPECT_FALSE(health->Isdead) << "it waits for the last bullet";
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  // Its death handling removes the soldier at once.
  ASSERT_TRUE(StepUntil([&] { return !health || health->Isdead; }, 12.0));
  // The kill was counted while the soldier still stood, so its actual death must not count it
  // again.
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  ASSERT_TRUE(StepUntil([this] { return Hud().IsResultShown(); }, 3.5));
  EXPECT_TRUE(Shown(Hud().Levelcompletstarset));
  StepSeconds(3.5);
  // Counted after a further 3.5 s, so a second completion that comes late is caught as well.
  EXPECT_EQ(log_.Count("Show levelcomplete page..."), 1);
}

}  // namespace
}  // namespace gameplaytest

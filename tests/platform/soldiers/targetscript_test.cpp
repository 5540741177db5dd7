/*
 * Checks how a soldier picks, keeps and drops a target. Players placed around a soldier at the
 * origin serve as candidates, and team lists, range, cone, walls, priority and memory decide among
 * them. Most checks let the looking loops run for a while and then read CurrentTarget, while the
 * sight test calls CanSee directly.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

class TargetScriptTest : public SoldierField {};

TEST_F(TargetScriptTest, EnemiesAreTheListedTeamsThatAreNotAllies) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1, 0, 3});
  struct Case {
    int team;
    bool enemy;
  };
  for (const Case& c : {Case{1, true}, Case{0, true}, Case{3, true}, Case{2, false}, Case{4, false}})
    EXPECT_EQ(s.targets->IsEnemyTeam(c.team), c.enemy) << "team " << c.team;
  // Team 3 is now in both lists, and being an ally wins.
  s.targets->alliedTeamsIDs.push_back(3);
  EXPECT_FALSE(s.targets->IsEnemyTeam(3));
}

TEST_F(TargetScriptTest, ANewTeamDropsATargetThatIsNowAnAlly) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1, 3});
  Player({0, 0, 10}, 3);
  Step();
  StepSeconds(1.0f);
  ASSERT_NE(s.targets->CurrentTarget(), nullptr);
  s.targets->SetNewTeam(3);
  EXPECT_EQ(s.targets->myTeamID, 3);
  EXPECT_TRUE(s.targets->IsAlliedTeam(3));
  EXPECT_EQ(s.targets->CurrentTarget(), nullptr);
}

TEST_F(TargetScriptTest, SightNeedsRangeTheConeAndAClearRay) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  TargetScript* ahead = Player({0, 0, 20});
  TargetScript* behind = Player({0, 0, -20});
  TargetScript* far = Player({0, 0, 119.5f});
  TargetScript* walled = Player({20, 0, 20});
  // The pillar stands on the straight line from the soldier to the player at (20, 0, 20). That
  // player is about 28 m away, well within range, and is checked with the all-round flag, so the
  // pillar alone can hide it.
  Wall({10, 1.5f, 10}, {1, 3, 1}, "Pillar");
  s.targets->sightRange = 60.0f;
  s.targets->awarenessRange = 60.0f;
  Step(2);  // colliders placed
  Physics::SyncTransforms();
  EXPECT_TRUE(s.targets->CanSee(*ahead));
  EXPECT_FALSE(s.targets->CanSee(*behind)) << "outside the cone";
  EXPECT_TRUE(s.targets->CanSee(*behind, true)) << "a hurt soldier looks all round";
  EXPECT_FALSE(s.targets->CanSee(*far, true)) << "out of range";
  EXPECT_FALSE(s.targets->CanSee(*walled, true)) << "behind the pillar";
}

TEST_F(TargetScriptTest, TheNearestEnemyOfTheHighestPriorityInSightIsChosen) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  TargetScript* far = Player({0, 0, 30}, 1, "Far");
  TargetScript* near = Player({5, 0, 10}, 1, "Near");
  // Closest of the three, but on the soldier's own team.
  Player({0, 0, 5}, 2, "Friend");
  Step();
  StepSeconds(1.0f);
  EXPECT_EQ(s.targets->CurrentTarget(), near);
  // Priority outranks distance: 30 m away now beats about 11 m.
  far->targetPriority = 2;
  StepSeconds(1.0f);
  EXPECT_EQ(s.targets->CurrentTarget(), far);
}

TEST_F(TargetScriptTest, ATargetOutOfSightIsKeptInMindThenGivenUp) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  s.targets->memorySeconds = 3.0f;
  TargetScript* enemy = Player({0, 0, 20});
  Step();
  StepSeconds(1.0f);
  ASSERT_EQ(s.targets->CurrentTarget(), enemy);
  enemy->GetTransform().SetPosition({0, 0, -40});  // behind the soldier now
  // Two seconds unseen is less than the 3 s memory. The later 2.5 s brings it to about 4.5 s, past
  // the limit.
  StepSeconds(2.0f);
  EXPECT_EQ(s.targets->CurrentTarget(), enemy);
  EXPECT_FALSE(s.targets->HasTargetInSight());
  // The remembered place is where the enemy was last seen, not where it went.
  EXPECT_NEAR(s.targets->LastKnownPosition().z, 20.0f, 0.01f);
  StepSeconds(2.5f);
  EXPECT_EQ(s.targets->CurrentTarget(), nullptr);
}

TEST_F(TargetScriptTest, ASwitchedOffTargetScriptLooksNoMoreUntilSwitchedOn) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  Step();
  s.targets->SetEnabled(false);
  // Placed in plain view while the script is off, so a loop that was still running would find it.
  TargetScript* enemy = Player({0, 0, 20});
  StepSeconds(2.0f);
  EXPECT_EQ(s.targets->CurrentTarget(), nullptr);
  s.targets->SetEnabled(true);
  StepSeconds(1.0f);
  EXPECT_EQ(s.targets->CurrentTarget(), enemy);
}

// Both objects carry a TargetScript; the soldier's BaseScript is what sets them apart.
TEST_F(TargetScriptTest, APlayerWithoutABaseScriptRunsNoLoops) {
  TargetScript* player = Player({0, 0, 0});
  Soldier s = MakeSoldier("Soldier", {0, 0, 20}, 2, {1});
  Step(2);
  EXPECT_FALSE(player->LoopsRunning());
  EXPECT_TRUE(s.targets->LoopsRunning());
}

}  // namespace
}  // namespace soldiertest

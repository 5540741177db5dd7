// The hero as an AI soldier on a flat navigation mesh: its set-up, the target it picks,
// its moods and speeds by distance and life, the firing cone and the lone soldier.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "herofixture.h"
#include "kit/combat/maincharacter.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/navigation/navmeshobstacle.h"
#include "tests/platform/navigation/navtestscene.h"

namespace {

using engine::Vector3;
using QVX::Armory::MainCharacter;
using AI = QVX::Generic::GenericMainCharacter::cAIType;
using Mode = MainCharacter::cAIMode;

// Runs soldiers driven by the AI against heroes and partners on one open navigation mesh and
// checks what a frame or more of their thinking leaves behind. A test places characters, advances
// time with Frames, then reads the target, the mood, the agent's speed and path, and the count of
// forced shots. The first frame also does the set-up and may already move or turn a soldier, so
// later placements are worked out from its current position. Mood carries over from frame to
// frame, so tests that loop over cases build a new pair for each and destroy it at the end.
class SoldierTest : public HeroTest {
 protected:
  // The mesh is built before a test body makes its first character, so the agents added in the
  // first frame already have a floor.
  SoldierTest() {
    engine_.Service<engine::NavigationWorld>().Build(engine::navtest::OpenFloor(120.0f), engine::NavMeshSettings{});
  }

  MainCharacter* Make(const std::string& name, AI ai, const Vector3& at) {
    MainCharacter* c = MakeHero(name, ai);
    c->GetTransform().SetPosition(at);
    return c;
  }
  // Takes a character out of the fight and out of sight.
  void Remove(MainCharacter* c) { engine::DestroyImmediate(&c->GetGameObject()); }
  // The angle is counted from straight ahead (+z) toward +x, and the height is fixed at 1. Off(90,
  // 5) gives about (5, 1, 0) and Off(0, 5) gives (0, 1, 5).
  static Vector3 Off(float degrees, float distance) {
    const float r = glm::radians(degrees);
    return {distance * std::sin(r), 1.0f, distance * std::cos(r)};
  }
};

TEST_F(SoldierTest, SetUpHidesTheCameraAndAddsAnAgentThatStopsAtThirty) {
  MainCharacter* soldier = MakeHero("Soldier", AI::enemy);
  // Set ahead of the first frame, because the agent takes its base offset while it is being set up
  // there.
  soldier->AIBaseOffset = 1.5f;
  auto* obstacle = soldier->GetGameObject().AddComponent<engine::NavMeshObstacle>();
  MainCharacter* hero = MakeHero("Hero");
  Frames(1);
  engine::NavMeshAgent* agent = soldier->AIAgent.Get();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->StoppingDistance(), 30.0f);
  EXPECT_EQ(agent->BaseOffset(), 1.5f);
  EXPECT_FALSE(obstacle->Enabled());
  EXPECT_FALSE(soldier->FirstPersonCamera->ActiveSelf());
  EXPECT_TRUE(hero->FirstPersonCamera->ActiveSelf());
  EXPECT_EQ(hero->GetGameObject().GetComponent<engine::NavMeshAgent>(), nullptr) << "the player walks by input";
  // Death leaves it quiet; resurrection hands the agent back.
  agent->SetEnabled(false);
  soldier->GoToDeadState("test");
  Frames(1);
  EXPECT_EQ(soldier->AIMode, Mode::quiet);
  // The agent was switched off by hand above, so finding it enabled here can only be the work of
  // Resurrect.
  soldier->Resurrect("test");
  EXPECT_TRUE(agent->Enabled());
}

// From the enemy at 0 the others stand at 3 (own side), 5 (dead), 6 (switched off), 20 and 40. The
// hero at 20 is thus the right choice only if the three nearer ones are passed over.
TEST_F(SoldierTest, EachSideTakesTheNearestLivingCharacterOfTheOther) {
  MainCharacter* enemy = Make("Enemy", AI::enemy, {0, 1, 0});
  MainCharacter* otherEnemy = Make("OtherEnemy", AI::enemy, {0, 1, 3});
  MainCharacter* partner = Make("Partner", AI::partner, {0, 1, 40});
  MainCharacter* hero = Make("Hero", AI::noAI, {0, 1, 20});
  MainCharacter* deadHero = Make("DeadHero", AI::noAI, {0, 1, 5});
  MainCharacter* hiddenPartner = Make("HiddenPartner", AI::partner, {0, 1, 6});
  Frames(1);
  // The first frame ran with everyone alive and active, so the second must also let go of a target
  // that has since died or been hidden.
  deadHero->GoToDeadState("test");
  hiddenPartner->GetGameObject().SetActive(false);
  Frames(1);
  // Not the other enemy (its own side), not the dead or the switched-off one.
  EXPECT_EQ(enemy->actualAITarget.Get(), hero);
  EXPECT_EQ(otherEnemy->actualAITarget.Get(), hero);
  EXPECT_EQ(partner->actualAITarget.Get(), otherEnemy) << "the nearer enemy, 37 against 40";
  EXPECT_EQ(hero->actualAITarget.Get(), nullptr) << "the player's hero picks no target";
  // Tied candidates: the one met first stays.
  deadHero->Resurrect("test");
  // Reading the enemy's position back keeps both candidates exactly 20 away, one ahead and one
  // behind. Fixed coordinates would break the tie if the agent had moved it.
  const Vector3 own = enemy->GetTransform().Position();
  hero->GetTransform().SetPosition(own + Vector3(0, 0, 20));
  deadHero->GetTransform().SetPosition(own - Vector3(0, 0, 20));
  Frames(1);
  EXPECT_EQ(enemy->actualAITarget.Get(), hero);
}

// One pair is measured from both sides. At 10000 apart the partner finds the enemy but the enemy
// finds nobody; at 9998 the enemy finds the partner too.
TEST_F(SoldierTest, AnEnemyLooksNoFartherThan9999WhileAPartnerLooksFarther) {
  MainCharacter* enemy = Make("Enemy", AI::enemy, {0, 1, 0});
  MainCharacter* partner = Make("Partner", AI::partner, {0, 1, 10000});
  Frames(1);
  EXPECT_EQ(enemy->actualAITarget.Get(), nullptr);
  EXPECT_EQ(partner->actualAITarget.Get(), enemy);
  partner->GetTransform().SetPosition({0, 1, 9998});
  Frames(1);
  EXPECT_EQ(enemy->actualAITarget.Get(), partner);
}

TEST_F(SoldierTest, MoodAndSpeedByDistanceAndLife) {
  struct Case {
    float distance;
    float life;
    // When true, the hero spends the first frame 8 units away, which puts the soldier in the
    // attacking mood before the measured frame.
    bool attackedBefore;  // came within detection range a frame earlier
    Mode mode;
    // The speed expected of the agent: 0 means it stands, and a negative value means it must keep
    // the speed it had before the frame.
    float speed;
  };
  // The pairs close in on each limit. At 9 the soldier already runs (4) while at 7 it walks (2);
  // it still walks at 5.6 but stands at 5.3; a life of 25 is scared and 26 is not. Distance 20
  // appears with and without an earlier attack, because only a soldier already attacking pursues
  // that far.
  const Case cases[] = {
      {12, 100, false, Mode::attacking, 4},  // detected; 12 is past the running distance 9
      {20, 100, false, Mode::quiet, -1},     // not detected: the agent is left alone
      {7, 100, true, Mode::attacking, 2},    {10, 100, true, Mode::attacking, 4},
      {9, 100, true, Mode::attacking, 4},    {5.6f, 100, true, Mode::attacking, 2},
      {5.3f, 100, true, Mode::attacking, 0}, {20, 100, true, Mode::attacking, 4},  // it keeps attacking
      {7, 25, true, Mode::scared, 4},        {7, 26, true, Mode::attacking, 2},
      {20, 10, false, Mode::scared, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "distance " << c.distance << ", life " << c.life);
    MainCharacter* soldier = Make("Soldier", AI::enemy, {0, 1, 0});
    MainCharacter* hero = Make("Hero", AI::noAI, {0, 1, c.attackedBefore ? 8.0f : c.distance});
    Frames(1);
    soldier->SetLife(c.life);
    // The distance is laid off from where the soldier stands now, since the first frame may have
    // moved it, and a small shift would blur cases such as 5.3 against 5.6.
    hero->GetTransform().SetPosition({0, 1, soldier->GetTransform().Position().z + c.distance});
    const float speedBefore = soldier->AIAgent->Speed();
    Frames(1);
    EXPECT_EQ(soldier->AIMode, c.mode);
    EXPECT_FLOAT_EQ(soldier->AIAgent->Speed(), c.speed < 0 ? speedBefore : c.speed);
    // A path may remain on a standing agent as long as its velocity is zero, so only the two
    // together count as a failure.
    if (c.speed == 0) {
      EXPECT_FALSE(soldier->AIAgent->HasPath() && soldier->AIAgent->Velocity() != Vector3(0.0f))
          << "a standing soldier has no velocity";
    }
    // Both go at once, so the next case's soldier cannot pick a character left from this one.
    Remove(soldier);
    Remove(hero);
  }
}

// The flight point is counted from the target, not from the soldier. With the soldier at z 10 and
// the enemy at z 14 the direction is -z, so the point lies near z = 14 - 100 = -86.
TEST_F(SoldierTest, AScaredSoldierRunsAHundredUnitsAwayFromItsTarget) {
  MainCharacter* soldier = Make("Soldier", AI::partner, {10, 1, 10});
  MainCharacter* enemy = Make("Enemy", AI::enemy, {10, 3, 14});
  Frames(1);
  soldier->SetLife(20.0f);
  Frames(1);
  EXPECT_EQ(soldier->AIMode, Mode::scared);
  EXPECT_TRUE(soldier->AIAgent->UpdateRotation()) << "fleeing, it faces where it runs";
  const Vector3 own = soldier->GetTransform().Position();
  const Vector3 target = enemy->GetTransform().Position();
  // Height is left out of the direction and the soldier's own is used for the point, so an enemy
  // standing 2 units higher does not tilt or shorten the run.
  const Vector3 expected = Vector3(target.x, own.y, target.z) +
                           100.0f * engine::Vec3::Normalize(Vector3(own.x - target.x, 0.0f, own.z - target.z));
  const Vector3 destination = soldier->AIAgent->Destination();
  EXPECT_NEAR(destination.x, expected.x, 0.3f);
  EXPECT_NEAR(destination.z, expected.z, 0.3f);
  // A fixed bound that does not rest on the formula above, so a mistake shared by both positions
  // would still show.
  EXPECT_LT(destination.z, -80.0f);
}

TEST_F(SoldierTest, FiresOnlyAtATargetWithinThirtyDegreesAndSixUnits) {
  struct Case {
    float degrees, distance;
    bool fires;
  };
  // Each refusal has one cause: 35 degrees is too wide at a good distance, 6.5 is too far at a
  // good angle, and 180 is straight behind. The pair 20 and -20 shows that the cone is the same on
  // both sides.
  const Case cases[] = {{20, 5, true}, {-20, 5, true}, {35, 5, false}, {0, 5, true}, {20, 6.5f, false}, {180, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees at " << c.distance);
    MainCharacter* soldier = Make("Soldier", AI::enemy, {0, 1, 0});
    MainCharacter* hero = Make("Hero", AI::noAI, Off(c.degrees, c.distance));
    Frames(1);
    // Facing straight along z again, just where the agent put it.
    soldier->GetTransform().SetRotation(engine::Quat::Identity());
    const Vector3 own = soldier->GetTransform().Position();
    // Off already brings a height of 1, so the soldier's own height is replaced by 0 to avoid
    // adding it twice.
    hero->GetTransform().SetPosition(Vector3(own.x, 0.0f, own.z) + Off(c.degrees, c.distance));
    // The count is taken after the set-up frame, which may have asked for a shot itself; only the
    // difference made by the next frame is judged.
    const int before = soldier->forcedShootRequests;
    Frames(1);
    EXPECT_EQ(soldier->forcedShootRequests - before, c.fires ? 1 : 0);
    EXPECT_EQ(soldier->AIMode, Mode::attacking);
    Remove(soldier);
    Remove(hero);
  }
}

// The first frame has already turned the soldier partly, so its rotation is reset before the
// measured one. A snap to the target would then read 90 degrees and no turn at all 0, against the
// expected 22.5.
TEST_F(SoldierTest, TheAttackingSoldierTurnsTowardItsTarget) {
  MainCharacter* soldier = Make("Soldier", AI::enemy, {0, 1, 0});
  MainCharacter* hero = Make("Hero", AI::noAI, Off(90, 5));
  Frames(1);
  soldier->GetTransform().SetRotation(engine::Quat::Identity());
  Frames(1);
  // A quarter of the way (2 x 0.125) from straight ahead to the target at 90 degrees.
  const Vector3 forward = soldier->GetTransform().Forward();
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 22.5f, 1.0f);
  // While attacking the soldier is turned by its own AI, so the agent must not also turn it along
  // its path. Fleeing is the opposite case, where the agent does the turning.
  EXPECT_FALSE(soldier->AIAgent->UpdateRotation());
  (void)hero;
}

TEST_F(SoldierTest, WithNoTargetLeftTheSoldierStopsAndStaysQuiet) {
  MainCharacter* partner = Make("Partner", AI::partner, {0, 1, 0});
  MainCharacter* enemy = Make("Enemy", AI::enemy, {0, 1, 10});
  Frames(2);
  ASSERT_EQ(partner->AIMode, Mode::attacking);
  // The partner must really be moving here, or the zero speed checked after the enemy's death
  // would prove nothing.
  ASSERT_GT(partner->AIAgent->Speed(), 0.0f);
  enemy->GoToDeadState("test");
  Frames(1);
  EXPECT_EQ(partner->actualAITarget.Get(), nullptr);
  EXPECT_EQ(partner->AIMode, Mode::quiet);
  EXPECT_EQ(partner->AIAgent->Speed(), 0.0f);
  EXPECT_EQ(partner->AIAgent->Velocity(), Vector3(0.0f));
  EXPECT_FALSE(partner->AIAgent->HasPath());
  // A partner alone in the scene never wakes.
  Remove(enemy);
  // With the dead enemy destroyed as well, the next frames run without a single candidate, where
  // before there was one that had to be refused.
  const int shots = partner->forcedShootRequests;
  Frames(3);
  EXPECT_EQ(partner->AIMode, Mode::quiet);
  EXPECT_EQ(partner->forcedShootRequests, shots);
}

TEST_F(SoldierTest, ADeadSoldierStopsWhereItFellAndNeitherTurnsNorFires) {
  MainCharacter* soldier = Make("Soldier", AI::enemy, {0, 1, 0});
  MainCharacter* hero = Make("Hero", AI::noAI, Off(10, 10));
  Frames(2);
  ASSERT_EQ(soldier->AIMode, Mode::attacking);
  soldier->GoToDeadState("test");
  // The hero now stands 3 units away and 60 degrees to the side, where a living soldier would
  // begin to turn. The subtraction cancels the height Off adds, since the soldier's position
  // already has one.
  hero->GetTransform().SetPosition(soldier->GetTransform().Position() + Off(60, 3) - Vector3(0, 1, 0));
  const engine::Quaternion facing = soldier->GetTransform().Rotation();
  const int shots = soldier->forcedShootRequests;
  Frames(3);
  EXPECT_EQ(soldier->AIMode, Mode::quiet);
  EXPECT_EQ(soldier->actualAITarget.Get(), nullptr);
  EXPECT_EQ(soldier->AIAgent->Speed(), 0.0f);
  EXPECT_FALSE(soldier->AIAgent->HasPath());
  EXPECT_EQ(soldier->forcedShootRequests, shots);
  EXPECT_EQ(soldier->GetTransform().Rotation(), facing);
}

// With no horizontal offset, normalizing the direction would divide by zero and spread NaN into
// the rotation and the destination. A life of 100 takes the attacking path through this and 10 the
// fleeing one.
TEST_F(SoldierTest, ATargetOnTheSoldiersOwnSpotBreaksNothing) {
  for (float life : {100.0f, 10.0f}) {
    SCOPED_TRACE(life);
    MainCharacter* soldier = Make("Soldier", AI::enemy, {0, 1, 0});
    MainCharacter* hero = Make("Hero", AI::noAI, {0, 1, 4});
    Frames(1);
    soldier->SetLife(life);
    const Vector3 own = soldier->GetTransform().Position();
    // Only the height differs, by 2, so the two positions are not equal, yet the direction over
    // the ground is zero.
    hero->GetTransform().SetPosition({own.x, own.y + 2.0f, own.z});
    const int before = soldier->forcedShootRequests;
    Frames(1);
    const engine::Quaternion q = soldier->GetTransform().Rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    const Vector3 p = soldier->GetTransform().Position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    EXPECT_EQ(soldier->forcedShootRequests, before) << "no direction to fire along";
    // No particular direction is demanded for the flight, only a real destination more than 50
    // units off.
    if (life < 25.0f) {
      const Vector3 d = soldier->AIAgent->Destination();
      EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.z));
      EXPECT_GT(engine::Vec3::Distance(d, p), 50.0f) << "it still runs away";
    }
    Remove(soldier);
    Remove(hero);
  }
}

TEST_F(SoldierTest, TheAgentsSpeedTellsWalkingAndRunning) {
  struct Case {
    Vector3 velocity;
    bool walking, running;
  };
  // Walking starts between 1.4 and 1.5 and running between 3.4 and 3.6, and a running agent counts
  // as walking too. The last case moves at 5 but straight up, which counts as neither.
  const Case cases[] = {{{0, 0, 3.6f}, true, true},   {{0, 0, 3.4f}, true, false}, {{1.5f, 0, 0}, true, false},
                        {{0, 0, 1.4f}, false, false}, {{0, 5, 0}, false, false}};
  MainCharacter* soldier = Make("Soldier", AI::enemy, {0, 1, 0});
  MainCharacter* hero = Make("Hero", AI::noAI, {0, 1, 50});
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Vec3::ToString(c.velocity));
    // The velocity is read back without a frame in between, so the agent has no chance to replace
    // it with its own.
    soldier->AIAgent->SetVelocity(c.velocity);
    EXPECT_EQ(soldier->GetAIAgentWalking(), c.walking);
    EXPECT_EQ(soldier->GetAIAgentRunning(), c.running);
    EXPECT_EQ(soldier->GetMovingForward(), c.walking) << "the body's legs read the agent";
    EXPECT_EQ(soldier->GetRunning(), c.running);
  }
  soldier->AIAgent->SetVelocity({0, 0, 4});
  // The hero borrows an agent moving at 4, which reads as running on a soldier, so the refusal
  // must come from the hero not being an AI.
  hero->AIAgent.Reset(soldier->AIAgent.Get());
  EXPECT_FALSE(hero->GetAIAgentRunning()) << "the player's hero is never driven by an agent";
}

}  // namespace

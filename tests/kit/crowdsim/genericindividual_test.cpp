/*
 * Tests how a pedestrian picks its state and behaviour from weights and how it takes hits. The
 * weight tables are checked exactly through the methods that take a roll, while the methods that
 * roll for themselves are repeated many times and compared with the expected share. Fields are
 * written directly to reach a starting point, so most tests need no frames.
 */
#include "kit/crowdsim/genericindividual.h"

#include "crowdsimfixture.h"
#include "kit/foundations/generickiller.h"

using engine::GameObject;
using State = CrowdsimTest::Individual::cState;
using Behavior = CrowdsimTest::Individual::cBehavior;

class IndividualTest : public CrowdsimTest {
 protected:
  Individual* MakeIndividual() {
    Individual* i = nullptr;
    Build([&] { i = GameObject::Create("Walker")->AddComponent<Individual>(); });
    return i;
  }
};

TEST_F(IndividualTest, WeightsTwentySeventyFiveFivePickTheNormalState) {
  Individual* i = MakeIndividual();
  EXPECT_EQ(i->totalStatesProbability, 100);
  // The weights 20, 75 and 5 give idle the rolls 0 to 19, walking 20 to 94 and running 95 to 99.
  // The rolls listed are the first and last of each range.
  const std::pair<int, State> cases[] = {
      {0, State::idle}, {19, State::idle}, {20, State::walking}, {94, State::walking}, {95, State::running}, {99, State::running}};
  for (const auto& [roll, expected] : cases) EXPECT_EQ(i->NormalStateForRoll(roll), expected) << roll;
}

TEST_F(IndividualTest, AnExpiredCounterWalksThreeTimesInFourForFourToNineSeconds) {
  std::vector<Point*> pts;
  MakePath("P", {0, 10}, {}, 0, false, &pts);
  Individual* i = MakeIndividual();
  EXPECT_EQ(i->state, State::idle);  // no target point yet
  // Without a target point the pedestrian is expected to stay idle, which would spoil the count of
  // walking states.
  i->targetPathPoint.Reset(pts[1]);
  Frames(1);  // a frame time to count down by
  int walking = 0;
  const int rolls = 4000;
  for (int n = 0; n < rolls; ++n) {
    // Zero counts as expired, so each turn of the loop forces a new roll.
    i->randomNormalStateCounter = 0.0f;
    i->GoToRandomNormalState(false);
    walking += i->state == State::walking ? 1 : 0;
    // The 0.2 leaves room for a frame's time being taken off a counter that was just set to its
    // minimum of 4.
    EXPECT_GE(i->randomNormalStateCounter, 4.0f - 0.2f);
    EXPECT_LE(i->randomNormalStateCounter, 9.0f);
  }
  // Expects 3000 walking results out of 4000, give or take 160.
  EXPECT_NEAR(walking, rolls * 3 / 4, rolls / 25);
  const float left = i->randomNormalStateCounter;
  const State kept = i->state;
  i->GoToRandomNormalState(false);  // a running counter only counts down
  EXPECT_EQ(i->state, kept);
  EXPECT_LT(i->randomNormalStateCounter, left);
}

TEST_F(IndividualTest, AScaredOrDeadPedestrianChangesOnlyWhenForced) {
  Individual* i = MakeIndividual();
  i->state = State::scared;
  // Without force the scared state blocks the change; with force the same call goes through and
  // its 3.0 becomes the new counter.
  i->GoToWalk(3.0f, false);
  EXPECT_EQ(i->state, State::scared);
  i->GoToWalk(3.0f, true);
  EXPECT_EQ(i->state, State::walking);
  EXPECT_EQ(i->randomNormalStateCounter, 3.0f);
}

TEST_F(IndividualTest, BehaviourWeightsFortyFortyTen) {
  Individual* i = MakeIndividual();
  EXPECT_EQ(i->totalBehaviorProbability, 90);
  // The weights 40, 40 and 10 add up to 90, not 100, so the valid rolls end at 89.
  const std::pair<int, Behavior> cases[] = {{0, Behavior::fearful},  {39, Behavior::fearful}, {40, Behavior::brave},
                                            {79, Behavior::brave},   {80, Behavior::neutral}, {89, Behavior::neutral}};
  for (const auto& [roll, expected] : cases) EXPECT_EQ(i->BehaviorForRoll(roll), expected) << roll;
}

TEST_F(IndividualTest, AHitOfTwentyFiveLeavesSeventyFiveAndRollsABehaviourOnlyWithAnAttacker) {
  Individual* i = MakeIndividual();
  QVX::Generic::GenericKiller* killer = nullptr;
  GameObject* attacker = nullptr;
  Build([&] {
    attacker = GameObject::Create("Hero");
    killer = GameObject::Create("Bullet")->AddComponent<QVX::Generic::GenericKiller>();
    killer->damage = 25.0f;
  });
  i->Resurrect("test");
  i->ReceiveHit(killer, {}, {0, 0, 1}, killer->damage, 1.0f);
  EXPECT_EQ(i->actualLife, 75.0f);
  EXPECT_EQ(i->actualBehavior, Behavior::neutral);  // nobody to react to
  killer->realKillerTransform.Reset(attacker);
  int reacted = 0;
  for (int n = 0; n < 200; ++n) {
    // Both values are reset on each turn: a behaviour would otherwise stay from the turn before,
    // and hits of 25 would use up a life of 100 after four turns.
    i->actualBehavior = Behavior::neutral;
    i->actualLife = 100.0f;
    i->ReceiveHit(killer, {}, {0, 0, 1}, 25.0f, 1.0f);
    reacted += i->actualBehavior != Behavior::neutral ? 1 : 0;
  }
  // Fearful and brave hold 80 of the 90 rolls, so about 177 of 200 hits should bring a reaction.
  EXPECT_NEAR(reacted, 200 * 8 / 9, 20);
  EXPECT_EQ(i->targetToAttack.Get(), attacker);
  // The last turn of the loop left 75 life, so 100 damage kills; death also puts the behaviour
  // back to neutral.
  i->ReceiveHit(killer, {}, {0, 0, 1}, 100.0f, 1.0f);
  EXPECT_TRUE(i->GetDead());
  EXPECT_EQ(i->actualBehavior, Behavior::neutral);
  i->ReceiveHit(killer, {}, {0, 0, 1}, 25.0f, 1.0f);  // a dead one stays dead
  EXPECT_TRUE(i->GetDead());
  i->Resurrect("again");
  EXPECT_EQ(i->actualLife, 100.0f);
  EXPECT_FALSE(i->GetDead());
}

TEST_F(IndividualTest, EveryHitThrowsTheNextScaryZoneOfTheRingWhereThePedestrianStands) {
  Handler* handler = nullptr;
  Build([&] {
    handler = GameObject::Create("IndividualHandler")->AddComponent<Handler>();
    handler->createScaryZonesOnIndividualsHit = true;
  });
  Individual* i = MakeIndividual();
  i->GetTransform().SetPosition({3, 0, 4});
  // There is no killer here, so the zone must depend on the hit alone.
  i->ReceiveHit(nullptr, {}, {0, 0, 1}, 10.0f, 1.0f);
  GameObject* first = handler->scaryZoneList[0].Get();
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(3, 0, 4));
  EXPECT_EQ(handler->scaryZoneIndex, 1);
  i->ReceiveHit(nullptr, {}, {0, 0, 1}, 200.0f, 1.0f);  // the killing hit throws one too
  EXPECT_EQ(handler->scaryZoneIndex, 2);
}

/*
 * Checks how an Individual changes state, behaviour, life and target when it is hit, touched or
 * left to run. A test builds its scene through the fixture, pins the roll where chance would
 * matter, then calls the pedestrian's methods or contact callbacks and reads its public fields.
 * Some effects show at once, while others, such as the state a behaviour forces, appear after
 * Frames has run an update. Times count in steps of 0.125 seconds, so eight frames make one
 * second.
 */
#include <cmath>

#include "kit/crowdsim/generictrafficlight.h"
#include "kit/crowdsim/nonstopzone.h"
#include "kit/crowdsim/scaryzone.h"
#include "kit/foundations/genericsafezone.h"
#include "pedestrianfixture.h"
#include "platform/physics/collision.h"

using engine::GameObject;
using engine::Vector3;
using SafeZone = QVX::Generic::GenericSafeZone;

// Pins the bounds of the roll: 0 to 19 gives idle, 20 to 94 walking and 95 to 99 running. Both
// ends of a time range are equal, so the time drawn is known and tells which range was used.
TEST_F(PedestrianTest, TheStateRollPicksTheStateAndATimeFromItsOwnRange) {
  Point* target = MakePoint("Target", {10, 0, 0});
  Individual* i = MakeIndividual();
  i->idleStateTimeRange = {1, 1};
  i->walkingStateTimeRange = {2, 2};
  i->runningStateTimeRange = {3, 3};
  i->targetPathPoint.Reset(target);
  Frames(1);
  struct Case {
    int roll;
    State state;
    float time;
  };
  const Case cases[] = {{0, State::idle, 1},     {19, State::idle, 1},    {20, State::walking, 2},
                        {94, State::walking, 2}, {95, State::running, 3}, {99, State::running, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    RollAlways(c.roll);
    // The roll cannot give scared, so a call that changed nothing would fail the check.
    i->state = State::scared;
    i->GoToRandomNormalState(true);
    EXPECT_EQ(i->state, c.state);
    // The new time is already one step short when the call returns: a walking time of 2 reads
    // 1.875.
    EXPECT_FLOAT_EQ(i->randomNormalStateCounter, c.time - 0.125f);
  }
  // Without a target point there is nowhere to walk: idle, whatever the roll.
  RollAlways(50);
  i->targetPathPoint.Reset();
  i->GoToRandomNormalState(true);
  EXPECT_EQ(i->state, State::idle);
}

// The hit settles behaviour and attacker at once, and the next update turns the behaviour into a
// state, hence the frame before the state check. Rolls 0 to 39 give fearful, 40 to 79 brave and 80
// to 89 neutral.
TEST_F(PedestrianTest, AHitOfTwentyFiveLeavesSeventyFiveAndTheRollPicksFearfulBraveOrNeutral) {
  MakeHandler();
  GameObject* hero = MakeObject("Hero", {0, 0, 10});
  Killer* stone = MakeKiller(hero);
  struct Case {
    int roll;
    Behavior behavior;
    State forced;
  };
  const Case cases[] = {{0, Behavior::fearful, State::runningFromAttacker},
                        {39, Behavior::fearful, State::runningFromAttacker},
                        {40, Behavior::brave, State::attacking},
                        {79, Behavior::brave, State::attacking},
                        {80, Behavior::neutral, State::idle},
                        {89, Behavior::neutral, State::idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    // Each roll needs a new pedestrian, because a second hit on the same one would put its
    // behaviour back to the default.
    Individual* i = MakeIndividual();
    RollAlways(c.roll);
    i->ReceiveHit(stone, {}, {0, 0, 1}, stone->damage, stone->speed);
    EXPECT_EQ(i->actualLife, 75.0f);
    EXPECT_EQ(i->actualBehavior, c.behavior);
    EXPECT_EQ(i->targetToAttack.Get(), hero);
    Frames(1);
    EXPECT_EQ(i->state, c.forced);
  }
  // A second hit hands the behaviour back to the default, which ends the reaction.
  RollAlways(40);
  Individual* twice = MakeIndividual();
  twice->ReceiveHit(stone, {}, {0, 0, 1}, 25.0f, 1.0f);
  ASSERT_EQ(twice->actualBehavior, Behavior::brave);
  twice->ReceiveHit(stone, {}, {0, 0, 1}, 25.0f, 1.0f);
  EXPECT_EQ(twice->actualBehavior, Behavior::random);
  EXPECT_EQ(twice->actualLife, 50.0f);
}

// The brave and neutral rows prove that the roll is skipped, since the fearful row would pass with
// the pinned roll as well.
TEST_F(PedestrianTest, AFixedDefaultBehaviourSkipsTheRollAndNoAttackerMeansNeutral) {
  GameObject* hero = MakeObject("Hero");
  Killer* stone = MakeKiller(hero);
  Killer* stray = MakeKiller(nullptr);
  RollAlways(0);  // would be fearful
  const std::pair<Behavior, Behavior> cases[] = {
      {Behavior::brave, Behavior::brave}, {Behavior::fearful, Behavior::fearful}, {Behavior::neutral, Behavior::neutral}};
  for (const auto& [defaultBehavior, expected] : cases) {
    Individual* i = MakeIndividual();
    i->defaultBehavior = defaultBehavior;
    i->ReceiveHit(stone, {}, {0, 0, 1}, 25.0f, 1.0f);
    EXPECT_EQ(i->actualBehavior, expected) << static_cast<int>(defaultBehavior);
  }
  // A killer with an empty realKillerTransform counts the same as no killer at all, and either
  // outranks the fixed brave default.
  for (Killer* unknown : {stray, static_cast<Killer*>(nullptr)}) {
    Individual* i = MakeIndividual();
    i->defaultBehavior = Behavior::brave;
    i->ReceiveHit(unknown, {}, {0, 0, 1}, 25.0f, 1.0f);
    EXPECT_EQ(i->actualBehavior, Behavior::neutral);
  }
}

// The flee point is the pedestrian's position plus four units along the direction from the threat
// to it. For the threat at {1, 0, -2} the offset is {0, 0, 3}, the direction {0, 0, 1} and the
// point {1, 0, 5}.
TEST_F(PedestrianTest, TheFleePointLiesFourAwayFromTheThreatAndStaysPutWhenTheyCoincide) {
  Individual* i = MakeIndividual({1, 0, 1});
  const std::pair<Vector3, Vector3> cases[] = {
      {{1, 0, -2}, {1, 0, 5}},  // threat behind: four ahead
      {{4, 0, 1}, {-3, 0, 1}},  // threat to the right: four to the left
      {{1, 0, 1}, {1, 0, 1}},   // threat on the spot: no direction to flee in
  };
  for (const auto& [threat, expected] : cases) {
    const Vector3 p = i->GetFleePoint(threat);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_NEAR(engine::Vec3::Distance(p, expected), 0.0f, 1e-5f) << engine::Vec3::ToString(threat);
  }
}

class PedestrianLightTest : public PedestrianTest {
 protected:
  // Builds a light that begins red or green and stays equally long in either colour. Its trigger
  // collider is what ColliderOf hands out as the contact.
  QVX::Crowdsim::GenericTrafficLight* MakeLight(bool startRed, float time) {
    QVX::Crowdsim::GenericTrafficLight* light = nullptr;
    Build([&] {
      GameObject* o = GameObject::Create("Crossing");
      o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      light = o->AddComponent<QVX::Crowdsim::GenericTrafficLight>();
      light->inversed = startRed;
      light->timeInRed = time;
      light->timeInGreen = time;
    });
    return light;
  }
  static engine::Collider& ColliderOf(engine::Component* c) { return *c->GetComponent<engine::BoxCollider>(); }
};

// Both lights hold their colour for 100 seconds and no frame is run, so the outcome depends on the
// contact alone. Red stops ordinary walking and running but not a flight or a scare.
TEST_F(PedestrianLightTest, RedStopsWalkersAndGreenStartsIdlersAttackersAndFleers) {
  auto* red = MakeLight(true, 100);
  auto* green = MakeLight(false, 100);
  struct Case {
    bool redLight;
    State from, to;
  };
  const Case cases[] = {
      {true, State::walking, State::idle},
      {true, State::running, State::idle},
      {true, State::runningFromAttacker, State::runningFromAttacker},
      {true, State::scared, State::scared},
      {false, State::idle, State::walking},
      {false, State::attacking, State::walking},
      {false, State::runningFromAttacker, State::walking},
      {false, State::running, State::running},
      {false, State::scared, State::scared},
      {false, State::dead, State::dead},
  };
  Individual* i = MakeIndividual();
  GameObject* zone = MakeObject("Zone");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from) * 10 + (c.redLight ? 1 : 0));
    i->state = c.from;
    i->lastScaryZone.Reset(zone);
    i->OnTriggerStay(ColliderOf(c.redLight ? static_cast<engine::Component*>(red) : green));
    EXPECT_EQ(i->state, c.to);
    if (c.to != c.from) {
      EXPECT_FALSE(i->lastScaryZone);  // a change clears the zones
    }
  }
}

TEST_F(PedestrianLightTest, AWalkerWaitsAtTheRedLightAndWalksOnWhenItTurnsGreen) {
  MakeHandler();
  Point* target = MakePoint("Target", {10, 0, 0});
  auto* light = MakeLight(true, 1.0f);
  Individual* i = MakeIndividual();
  i->targetPathPoint.Reset(target);
  RollAlways(50);  // a fresh roll walks
  i->GoToWalk(0.25f, true);
  // The contact comes after the frame and right before the check, because the walk of 0.25 seconds
  // can run out during a frame and a roll of 50 would start a new one.
  for (int frame = 0; frame < 8; ++frame) {  // one second of red, the walker in the light's trigger
    Frames(1);
    i->OnTriggerStay(ColliderOf(light));
    ASSERT_TRUE(light->GetRed());
    EXPECT_EQ(i->state, State::idle) << frame;
  }
  // Eight steps of 0.125 use up the whole second of red, yet the light still reads red after the
  // eighth, so two more frames carry it past the change.
  Frames(2);  // the light has turned
  ASSERT_FALSE(light->GetRed());
  i->GoToIdle(99.0f, true);  // an idler with long to wait ...
  i->OnTriggerStay(ColliderOf(light));
  EXPECT_EQ(i->state, State::walking);  // ... walks on at green
  Frames(1);
  EXPECT_FLOAT_EQ(i->actualSpeed, i->walkingSpeed);
}

// The next point comes from the links of the point reached. Only b is linked to a, so the pick is
// certain without pinning the roll.
TEST_F(PedestrianTest, ReachingTheTargetPointPicksTheNextOne) {
  Point* a = MakePoint("A", {0, 0, 0});
  Point* b = MakePoint("B", {5, 0, 0});
  Point* c = MakePoint("C", {9, 0, 0});
  a->LinkedNormalIndividualPoint.Reset(b);
  a->FillLinkedTotalList();
  Individual* i = MakeIndividual();
  i->targetPathPoint.Reset(c);
  i->OnTriggerStay(*a->GetComponent<engine::BoxCollider>());  // not the target: no change
  EXPECT_EQ(i->targetPathPoint.Get(), c);
  i->targetPathPoint.Reset(a);
  i->OnTriggerStay(*a->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(i->targetPathPoint.Get(), b);
}

// The contact carries a scary zone and at most one of the other three, so a row that does not end
// scared shows the other one winning. A killer stands outside that choice: its damage is taken
// along with the scare, 100 - 10 = 90.
TEST_F(PedestrianTest, OnlyTheFirstOfSafeZoneLightNonStopZoneAndScaryZoneApplies) {
  MakeHandler();
  GameObject* hero = MakeObject("Hero", {0, 0, -10});
  enum Extra { kSafe, kGreenLight, kNonStop, kNothing };
  struct Case {
    Extra extra;
    bool killer;
    State state;
    bool achieved;
  };
  const Case cases[] = {
      {kSafe, false, State::idle, true},     {kGreenLight, false, State::walking, false},
      {kNonStop, false, State::walking, false}, {kNothing, false, State::scared, false},
      {kNothing, true, State::scared, false},  // hurt and scared by one contact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.extra) * 2 + (c.killer ? 1 : 0));
    engine::BoxCollider* box = nullptr;
    QVX::Crowdsim::ScaryZone* scary = nullptr;
    Build([&] {
      GameObject* o = GameObject::Create("Contact");
      box = o->AddComponent<engine::BoxCollider>();
      box->SetIsTrigger(true);
      if (c.extra == kSafe) o->AddComponent<SafeZone>();
      if (c.extra == kGreenLight) o->AddComponent<QVX::Crowdsim::GenericTrafficLight>();
      if (c.extra == kNonStop) o->AddComponent<QVX::Crowdsim::NonStopZone>();
      if (c.killer) {
        Killer* k = o->AddComponent<Killer>();
        k->damage = 10;
        k->realKillerTransform.Reset(hero);
      }
      scary = o->AddComponent<QVX::Crowdsim::ScaryZone>();
      scary->scaredTime = 7;
    });
    Individual* i = MakeIndividual();
    // With a neutral default the hit needs no roll and forces no flight or attack that could mix
    // with the scare.
    i->defaultBehavior = Behavior::neutral;
    i->OnTriggerStay(*box);
    EXPECT_EQ(i->state, c.state);
    EXPECT_EQ(static_cast<bool>(i->lastSafeZoneAchieved), c.achieved);
    EXPECT_EQ(i->actualLife, c.killer ? 90.0f : 100.0f);
    if (c.state == State::scared) {
      EXPECT_EQ(i->scaredTime, 7.0f);
      EXPECT_EQ(i->lastScaryZone.Get(), &scary->GetGameObject());
    }
  }
}

// Touching the zone it is heading for moves the goal along linkedSafeZone, and a zone without a
// link ends the flight. The update after the contact acts on the arrival, so a frame runs before
// the checks.
TEST_F(PedestrianTest, AScaredPedestrianFollowsTheSafeZoneChainThenIdlesThere) {
  MakeHandler();
  SafeZone* first = nullptr;
  SafeZone* second = nullptr;
  SafeZone* other = nullptr;
  Build([&] {
    auto zone = [](const char* name) {
      GameObject* o = GameObject::Create(name);
      o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      return o->AddComponent<SafeZone>();
    };
    first = zone("First");
    second = zone("Second");
    other = zone("Other");
    first->linkedSafeZone.Reset(second);
    second->idleTimeOnceAchieved = 1.0f;
  });
  Point* target = MakePoint("Target", {10, 0, 0});
  Individual* i = MakeIndividual();
  i->targetPathPoint.Reset(target);
  RollAlways(50);
  i->GoToSafeZone(&first->GetGameObject(), 30.0f);
  auto touch = [&](SafeZone* z) { i->OnTriggerStay(*z->GetComponent<engine::BoxCollider>()); };

  touch(other);  // not where it is heading: the flight goes on
  Frames(1);
  EXPECT_EQ(i->state, State::scared);
  EXPECT_EQ(i->lastSafeZone.Get(), &first->GetGameObject());
  EXPECT_FLOAT_EQ(i->actualSpeed, i->scaredSpeed);

  touch(first);  // reached: on to the linked zone, still scared
  Frames(1);
  EXPECT_EQ(i->state, State::scared);
  EXPECT_EQ(i->lastSafeZone.Get(), &second->GetGameObject());
  // The mark of arrival is used up with the first zone; left set, it would make the second count
  // as reached before it is touched.
  EXPECT_FALSE(i->lastSafeZoneAchieved);

  touch(second);  // the end of the chain: idle for its time
  Frames(1);
  EXPECT_EQ(i->state, State::idle);
  EXPECT_FALSE(i->lastSafeZone);
  EXPECT_FALSE(i->lastScaryZone);
  EXPECT_FALSE(i->lastSafeZoneAchieved);
  EXPECT_FLOAT_EQ(i->randomNormalStateCounter, 1.0f);
  // Eight steps take the counter from 1 to 0 with the pedestrian still idle; the ninth update
  // finds it used up and rolls 50, a walk.
  Frames(8);  // the idle time runs out and a fresh roll walks
  EXPECT_EQ(i->state, State::idle);
  Frames(1);
  EXPECT_EQ(i->state, State::walking);
}

// A scare of 0.5 seconds lasts four steps of 0.125, and the fifth update ends it with idle and
// forgets the zone.
TEST_F(PedestrianTest, AScareEndsWithTheScaredTime) {
  MakeHandler();
  Point* target = MakePoint("Target", {10, 0, 0});
  GameObject* fire = MakeObject("Fire", {0, 0, -5});
  Individual* i = MakeIndividual();
  i->targetPathPoint.Reset(target);
  i->GoToSafeZone(nullptr, 0.5f);
  i->lastScaryZone.Reset(fire);  // a zone without safe zones: flee it
  Frames(4);
  EXPECT_EQ(i->state, State::scared);
  Frames(1);
  EXPECT_EQ(i->state, State::idle);
  EXPECT_FALSE(i->lastScaryZone);
}

TEST_F(PedestrianTest, WithoutNavigationItSlidesTowardItsTargetPointWhateverItFlees) {
  Handler* handler = MakeHandler();
  handler->noNavMeshHandle = true;
  handler->fixedYForIndividuals = 1.0f;
  Point* target = MakePoint("Target", {20, 0, 0});
  // Fleeing this fire would lead from {10, 1, 0} to {6, 1, 0} and stretch the distance to the goal
  // from 10 to 14, so a shrinking distance proves that the target point is what it follows.
  GameObject* fire = MakeObject("Fire", {30, 1, 0});  // behind the target: fleeing it points away
  Individual* i = MakeIndividual({10, 1, 0});
  i->targetPathPoint.Reset(target);
  i->GoToSafeZone(nullptr, 100.0f);
  i->lastScaryZone.Reset(fire);
  const Vector3 goal{20, 1, 0};
  float last = engine::Vec3::Distance(i->GetTransform().Position(), goal);
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    const float d = engine::Vec3::Distance(i->GetTransform().Position(), goal);
    // The strict comparison needs a pedestrian still on its way through 40 frames, five seconds
    // for 10 units; a higher scared speed or more frames could let it arrive and stand still.
    EXPECT_LT(d, last) << frame;
    last = d;
  }
  EXPECT_EQ(i->state, State::scared);
  EXPECT_GT(engine::Vec3::Dot(i->GetTransform().Forward(), {1, 0, 0}), 0.5f);  // turned toward the step
  // Without the mode nothing moves it.
  handler->noNavMeshHandle = false;
  const Vector3 at = i->GetTransform().Position();
  Frames(4);
  EXPECT_EQ(i->GetTransform().Position(), at);
}

// The speed is the state's own field times the handler's multiplier: walking at 2 with 0.5 gives
// 1. The five base speeds differ, so reading the wrong field would show.
TEST_F(PedestrianTest, SpeedFollowsTheStateTimesTheHandlersMultiplier) {
  Individual* i = MakeIndividual();
  i->state = State::walking;
  EXPECT_EQ(i->GetAgentSpeedByState(), 0.0f);  // no handler, no movement
  Handler* handler = MakeHandler();
  handler->individualsSpeedMultiplier = 0.5f;
  i->walkingSpeed = 2;
  i->runningSpeed = 6;
  i->attackingSpeed = 8;
  i->scaredSpeed = 10;
  i->runningFromAttackerSpeed = 12;
  const std::pair<State, float> cases[] = {{State::idle, 0},    {State::walking, 1}, {State::running, 3},
                                           {State::attacking, 4}, {State::scared, 5},  {State::runningFromAttacker, 6},
                                           {State::dead, 0}};
  for (const auto& [s, speed] : cases) {
    i->state = s;
    EXPECT_FLOAT_EQ(i->GetAgentSpeedByState(), speed) << static_cast<int>(s);
  }
}

// The link runs both ways, and InitialiseIndividual keeps both ends in step: it frees the
// pedestrian's old point and turns out whoever held the new one.
TEST_F(PedestrianTest, APointOwnsOnePedestrianAndAPedestrianOnePoint) {
  MakeHandler();
  Point* a = MakePoint("A", {0, 0, 0});
  Point* b = MakePoint("B", {5, 0, 0});
  Individual* first = MakeIndividual();
  Individual* second = MakeIndividual();
  first->InitialiseIndividual(a, {});
  EXPECT_EQ(a->linkedGenericIndividual.Get(), first);
  first->InitialiseIndividual(b, {});  // moved on: the old point is free again
  EXPECT_FALSE(a->linkedGenericIndividual);
  EXPECT_EQ(b->linkedGenericIndividual.Get(), first);
  second->InitialiseIndividual(b, {});  // the point's old pedestrian goes back to its pool
  EXPECT_EQ(b->linkedGenericIndividual.Get(), second);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(first->GetTransform().Position(), QVX::Crowdsim::BasicDefines::TOO_FAR_POSITION);
  EXPECT_TRUE(second->GetGameObject().ActiveSelf());
  // A placed pedestrian given no point is switched off, which frees its point.
  second->InitialiseIndividual(nullptr, {});
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());
  EXPECT_FALSE(b->linkedGenericIndividual);
}

// The list is shared by the whole class, so the count of 2 also relies on no pedestrian being left
// over from before. The frame after Destroy gives the removal time to happen.
TEST_F(PedestrianTest, ADestroyedPedestrianLeavesTheClassWideList) {
  Individual* i = MakeIndividual();
  MakeIndividual();
  ASSERT_EQ(Handler::GenericIndividualList().size(), 2u);
  engine::Destroy(&i->GetGameObject());
  Frames(1);
  EXPECT_EQ(Handler::GenericIndividualList().size(), 1u);
}

// The collisions are filled in by hand with just a collider, which leads to the killer on the same
// object. The wall has none and costs nothing; the stone leaves 100 - 30 = 70.
TEST_F(PedestrianTest, AKillerThatCollidesHurtsLikeOneInTheTrigger) {
  GameObject* hero = MakeObject("Hero");
  Killer* stone = MakeKiller(hero, 30.0f);
  engine::BoxCollider* stoneBox = nullptr;
  engine::BoxCollider* wallBox = nullptr;
  Build([&] {
    stoneBox = stone->GetGameObject().AddComponent<engine::BoxCollider>();
    wallBox = GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
  });
  Individual* i = MakeIndividual();
  i->defaultBehavior = Behavior::neutral;
  engine::Collision wall;
  wall.collider.Reset(wallBox);
  i->OnCollisionEnter(wall);
  EXPECT_EQ(i->actualLife, 100.0f);
  engine::Collision hit;
  hit.collider.Reset(stoneBox);
  i->OnCollisionEnter(hit);
  EXPECT_EQ(i->actualLife, 70.0f);
  EXPECT_EQ(i->targetToAttack.Get(), hero);
}

// Here the physics step calls OnTriggerStay, so the walker gets a collider and a kinematic
// rigidbody. Both objects stand at the origin, where they overlap, and the walk of 99 seconds
// cannot run out by itself.
TEST_F(PedestrianLightTest, ThePhysicsStepDeliversTheLightToAPedestrianStandingInIt) {
  MakeHandler();
  Point* target = MakePoint("Target", {10, 0, 0});
  auto* light = MakeLight(true, 100.0f);
  Individual* i = nullptr;
  Build([&] {
    GameObject* o = GameObject::Create("Walker");
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    i = o->AddComponent<Individual>();
  });
  i->targetPathPoint.Reset(target);
  i->GoToWalk(99.0f, true);
  Frames(2);
  EXPECT_EQ(i->state, State::idle);
  light->GetGameObject().SetActive(false);  // out of the light's trigger nothing holds it
  i->GoToWalk(99.0f, true);
  Frames(2);
  EXPECT_EQ(i->state, State::walking);
}

/*
 * Drives single pedestrians through the fixture and checks what they do after a counted number of
 * frames. A test makes a pedestrian, and a handler where the case needs one, then sets public
 * fields or calls a state method and steps time; a step is 0.125 s here. Behaviour such as
 * attacking or fleeing shows only after a frame, while hits, deaths and resurrections are checked
 * straight after the call. The handler supplies shared settings, such as collision modes and
 * scale, and outlives the pedestrian it was made for, so the order of cases in a loop matters.
 */
#include "kit/crowdsim/pedestrianindividual.h"

#include "kit/crowdsim/ignorepedestrianscollider.h"
#include "pedestrianfixture.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/physics.h"

using engine::GameObject;
using engine::Vector3;

// The expected speeds follow the distance until the cap: 2 away gives 2, while 5 and 10 both give
// 4. The animation changes on its own thresholds, which is why 10 and 5 share a speed but not a
// clip.
TEST_F(PedestrianTest, ABravePedestrianRunsWalksOrAttacksByDistanceAndClosesInAtMostAtFour) {
  MakeHandler();
  struct Case {
    float distance;
    const char* animation;
    float speed;
  };
  const Case cases[] = {{10, "Run", 4}, {5, "Walk", 4}, {2, "Attack_1", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Pedestrian* p = MakePedestrian();
    GameObject* hero = MakeObject("Hero", {0, 0, c.distance});
    p->targetToAttack.Reset(hero);
    p->actualBehavior = Behavior::brave;
    // One frame is enough for the brave behaviour to turn into the attacking state, its clip and
    // its speed.
    Frames(1);
    EXPECT_EQ(p->state, State::attacking);
    EXPECT_EQ(p->actualAnimation, c.animation);
    EXPECT_EQ(Playing(p), c.animation);
    EXPECT_FLOAT_EQ(p->actualSpeed, c.speed);
  }
}

// One pedestrian goes through all the cases in turn, so each entry must also replace what the one
// before left playing.
TEST_F(PedestrianTest, NormalStatesAndFearPlayTheirAnimations) {
  Pedestrian* p = MakePedestrian();
  GameObject* hero = MakeObject("Hero", {0, 0, 10});
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { p->GoToWalk(9, true); }, "Walk"},
      {[&] { p->GoToRun(9, true); }, "Run"},
      {[&] { p->GoToIdle(9, true); }, "Idle"},
      {[&] { p->GoToSafeZone(hero, 9); }, "Run"},
      {[&] {
         // The safe zone case before this one also ends in "Run". Going idle first means that a
         // "Run" seen here comes from the fear and is not left over.
         p->GoToIdle(9, true);
         p->targetToAttack.Reset(hero);
         p->actualBehavior = Behavior::fearful;
       },
       "Run"},
  };
  for (const auto& [enter, animation] : cases) {
    enter();
    Frames(1);
    EXPECT_EQ(Playing(p), animation);
  }
}

// The reaction lasts 0.3 s and frames are 0.125 s, so it has 0.175 s left after one frame, 0.05 s
// after two, and ends within the third. The rolls 49 and 50 sit on either side of the split
// between the two reactions.
TEST_F(PedestrianTest, AHitStopsThePedestrianForAFewTenthsThenItsAnimationReturns) {
  Handler* handler = MakeHandler();
  handler->noNavMeshHandle = true;
  // The target lies 10 further along x than the pedestrian's start, so the check at the end can
  // read walking as a growing x.
  Point* target = MakePoint("Target", {20, 0, 0});
  const std::pair<int, const char*> cases[] = {{0, "Shooted_1"}, {49, "Shooted_1"}, {50, "Shooted_2"}, {99, "Shooted_2"}};
  for (const auto& [roll, reaction] : cases) {
    SCOPED_TRACE(roll);
    Pedestrian* p = MakePedestrian({10, 0, 0});
    p->defaultBehavior = Behavior::neutral;
    p->targetPathPoint.Reset(target);
    p->GoToWalk(99, true);
    Frames(2);
    ASSERT_EQ(Playing(p), "Walk");
    // Fixes the random draw that picks the reaction, so it has to come before the hit.
    RollAlways(roll);
    p->ReceiveHit(nullptr, {}, {0, 0, 1}, 10.0f, 1.0f);
    // The reaction is in place as soon as the hit is received, without a frame in between.
    EXPECT_EQ(p->actualAnimation, reaction);
    EXPECT_EQ(Playing(p), reaction);
    EXPECT_EQ(p->animationBeforeHit, "Walk");
    Frames(1);  // 0.125 s in; this frame still moved at the speed set before the hit
    p->ReceiveHit(nullptr, {}, {0, 0, 1}, 10.0f, 1.0f);  // no new reaction while one runs
    // Had the second hit restarted the reaction, this would read 0.3 again.
    EXPECT_FLOAT_EQ(p->handlingHitReceivement, 0.3f - 0.125f);
    // Saving the animation again during a reaction would store the reaction itself, and the
    // pedestrian would never get its walk back.
    EXPECT_EQ(p->animationBeforeHit, "Walk");
    EXPECT_EQ(p->actualSpeed, 0.0f);
    const Vector3 at = p->GetTransform().Position();
    Frames(1);  // 0.25 s in
    EXPECT_EQ(Playing(p), reaction);
    EXPECT_EQ(p->actualSpeed, 0.0f);
    EXPECT_EQ(p->GetTransform().Position(), at);  // it stood still
    Frames(1);  // 0.375 s: over
    // The frame that ends the reaction restores the animation but does not move the pedestrian
    // yet; movement needs the frames that follow.
    EXPECT_EQ(p->GetTransform().Position(), at);
    EXPECT_EQ(p->actualAnimation, "Walk");
    EXPECT_EQ(Playing(p), "Walk");
    EXPECT_EQ(p->handlingHitReceivement, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(p->actualSpeed, p->walkingSpeed);
    EXPECT_GT(p->GetTransform().Position().x, at.x);  // moving again
    // Both hits cost life, though only the first started a reaction: 100 - 10 - 10 = 80.
    EXPECT_EQ(p->actualLife, 80.0f);
  }
}

// Death has to take effect once per life, however often and by whichever route it is asked for.
// Resurrection undoes each switch that death made and makes the next death count again.
TEST_F(PedestrianTest, DeathTellsTheHandlerOnceScreamsAndTurnsIntoARagdoll) {
  RecordingHandler* handler = nullptr;
  Build([&] {
    handler = GameObject::Create("IndividualHandler")->AddComponent<RecordingHandler>();
    handler->calls = &calls_;
    handler->maleScreamSoundList = {engine::AudioClips::Register("scream", 1)};
  });
  Pedestrian* p = MakePedestrian();
  p->hudName = "CITIZEN";
  p->gender = Individual::cGender::male;
  // Puts the pedestrian in the living state first: bones kinematic and controller on, so the
  // checks after death see a real change.
  p->Resurrect("test");
  auto* bone = p->GetGameObject().GetComponentInChildren<engine::Rigidbody>();
  ASSERT_TRUE(bone->IsKinematic());
  EXPECT_TRUE(p->actualController->Enabled());

  // A hit of 100 takes the whole life at once.
  p->ReceiveHit(nullptr, {}, {0, 0, 1}, 100.0f, 1.0f);
  p->ReceiveHit(nullptr, {}, {0, 0, 1}, 100.0f, 1.0f);  // a body hit again
  p->Kill();
  p->ManualDead();
  EXPECT_TRUE(p->GetDead());
  // Two hits, Kill and ManualDead together leave a single message, made of a fixed word and the
  // hudName.
  EXPECT_EQ(calls_, std::vector<std::string>{"Pedestrian|CITIZEN"});
  EXPECT_TRUE(handler->maleScreamAudiosourceList[0]->IsPlaying());
  EXPECT_EQ(p->handlingHitReceivement, 0.0f);  // no flinch on the way down
  EXPECT_FALSE(bone->IsKinematic());
  EXPECT_FALSE(p->actualAnimator->Enabled());
  EXPECT_EQ(p->actualAnimator->CullingMode(), engine::AnimatorCullingMode::AlwaysAnimate);
  EXPECT_FALSE(p->actualController->Enabled());

  // Changed only after the first resurrection, so the scale of 2 checked below shows that each
  // resurrection reads the multiplier anew.
  handler->individualsScaleMultiplier = 2.0f;
  p->ManualResurrection();
  EXPECT_FALSE(p->GetDead());
  EXPECT_EQ(p->actualLife, 100.0f);
  EXPECT_TRUE(bone->IsKinematic());
  EXPECT_TRUE(p->actualAnimator->Enabled());
  EXPECT_EQ(p->actualAnimator->CullingMode(), engine::AnimatorCullingMode::CullCompletely);
  EXPECT_TRUE(p->actualController->Enabled());
  EXPECT_EQ(p->GetTransform().LocalScale(), Vector3(2.0f));
  p->Kill();  // a second life, a second message
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(PedestrianTest, CollisionSettingsDecideTheControllerAndTheTriggerBox) {
  struct Case {
    bool handler, collisions, special;
    bool controller, triggerBox;
  };
  // The trigger box stands in for the controller only when collisions and the special mode are
  // both on. Without a handler the controller stays on, as with ordinary collisions.
  const Case cases[] = {{false, false, false, true, false},
                        {true, true, false, true, false},
                        {true, false, false, false, false},
                        {true, true, true, false, true}};
  Handler* h = nullptr;
  for (const Case& c : cases) {  // the case without a handler comes first
    // Packs the three flags into one number for the failure message: handler and collisions
    // without special gives 4 + 2 + 0 = 6.
    SCOPED_TRACE(c.handler * 4 + c.collisions * 2 + c.special);
    if (c.handler && !h) h = MakeHandler();
    if (h) {
      // The shared handler is rewritten before the pedestrian of this row resurrects, which is
      // when the settings are applied.
      h->pedestrianCollisionsEnabled = c.collisions;
      h->specialCollisionsMode = c.special;
    }
    Pedestrian* p = MakePedestrian();
    p->Resurrect("test");
    p->Resurrect("again");  // the box is added once
    EXPECT_EQ(p->actualController->Enabled(), c.controller);
    int boxes = 0;
    for (auto* box : p->GetGameObject().GetComponents<engine::BoxCollider>()) {
      EXPECT_TRUE(box->IsTrigger());
      EXPECT_EQ(box->Size(), Vector3(1, 4, 1));
      ++boxes;
    }
    EXPECT_EQ(boxes, c.triggerBox ? 1 : 0);
  }
}

TEST_F(PedestrianTest, MarkedCollidersAreIgnoredWhenTheHandlerSaysSo) {
  Handler* handler = MakeHandler();
  engine::BoxCollider* marked = nullptr;
  engine::BoxCollider* unmarked = nullptr;
  engine::BoxCollider* switchedOff = nullptr;
  Build([&] {
    auto wall = [](const char* name, bool mark, bool on) {
      GameObject* o = GameObject::Create(name);
      auto* box = o->AddComponent<engine::BoxCollider>();
      if (mark) o->AddComponent<QVX::Crowdsim::IgnorePedestriansCollider>()->ignoreEnabled = on;
      return box;
    };
    marked = wall("Fence", true, true);
    unmarked = wall("Wall", false, true);
    switchedOff = wall("Gate", true, false);
  });
  // Each round takes a new pedestrian, since ignoring is set per pair of colliders and a new
  // controller starts with none.
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    handler->ignorePedestriansCollidersEnabled = enabled;
    Pedestrian* p = MakePedestrian();
    p->Resurrect("test");
    const engine::Collider& body = *p->actualController;
    EXPECT_EQ(engine::Physics::GetIgnoreCollision(body, *marked), enabled);
    // The handler's switch alone is not enough: a collider without the marker, or with its marker
    // turned off, keeps colliding in both rounds.
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(body, *unmarked));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(body, *switchedOff));
  }
}

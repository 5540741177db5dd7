/*
 * Plays the player's drop, from the helicopter's countdown to the landing, by stepping the engine
 * and reading the flyer's state between steps. A test first calls StartAirdrop, which builds a
 * scene and fills s_ and hud_; tests of the fall then use JumpIntoFreeFall. The height in
 * chopperAt decides how long the body stays in the air, so it is part of what a test checks. Tests
 * with a case table build the scene again per case and read s_ afresh, since its pointers belong
 * to the scene last built.
 */
#include "combat/enableallgraphics.h"
#include "platform/render/rendersettings.h"
#include "tests/combat/airdropfixture.h"

using namespace engine;

namespace combattest {
namespace {

using Airdrop = AirdropFixture;

TEST_F(Airdrop, WithoutInputTheCountdownRunsFrom15To0AndThePlayerJumps) {
  StartAirdrop(1);
  // The first frame showed 15; the level's scene loaded one frame before it.
  std::vector<std::string> shown{s_.countdown->GetText()};
  // A negative time means "no jump yet" and keeps the loop going; if no jump comes, it stays at -1
  // and the check against 15 fails.
  double jumpedAt = -1.0;
  // Set back by one frame, so the 15 seconds are measured from the loading of the scene and not
  // from the first frame that showed the number.
  const double start = Now() - GameFixture::kDt;
  // At 0.02 s a step this allows 17 s, two more than the countdown needs, so a countdown that
  // hangs ends the loop.
  for (int i = 0; i < 17 * 50 && jumpedAt < 0; ++i) {
    Step();
    // Records changes only: a number that stays up for many frames enters once, while a skipped or
    // returning number makes the list differ.
    if (shown.back() != s_.countdown->GetText()) shown.push_back(s_.countdown->GetText());
    if (s_.flyer->HasJumped()) jumpedAt = Now() - start;
  }
  std::vector<std::string> expected;
  for (int n = 15; n >= 0; --n) expected.push_back(std::to_string(n));
  EXPECT_EQ(shown, expected);
  EXPECT_NEAR(jumpedAt, 15.0, 0.05);
  EXPECT_FALSE(s_.countdown->GetGameObject().ActiveSelf());
}

TEST_F(Airdrop, AHelicopterAlreadyPastTheLineJumpsAtOnce) {
  // The helicopter faces negative z, so z = -801 lies ahead of the usual start at 0. No step
  // follows here: the jump must have happened by the time StartAirdrop returns.
  StartAirdrop(1, {.chopperAt = {0, 80, -801}});
  EXPECT_TRUE(s_.flyer->HasJumped());
}

TEST_F(Airdrop, TheJumpRunsOnceWhoeverAsksForIt) {
  StartAirdrop(1, {.chopperAt = {0, 400, 0}});
  // The two calls take the two ways into a jump, the HUD's and the flyer's own, in the same frame.
  hud_->Jumpfromchopper();
  s_.flyer->Jumpnow();
  EXPECT_EQ(s_.shout->OneShotCount(), 1) << "one jump shout";
  EXPECT_FALSE(s_.flyer->IsInvoking("CheckDivetext")) << "the countdown is over";
  StepSeconds(1.0);
  // Asked again 1.0 s into the 1.5 s delay. At 1.6 s the fall must have begun; had this call
  // restarted the delay, it would begin at 2.5 s and IsJumped would still be false.
  s_.flyer->Jumpnow();
  StepSeconds(0.6);
  EXPECT_TRUE(s_.flyer->IsJumped) << "the free fall began 1.5 s after the first jump";
  const Vector3 falling = s_.body->Velocity();
  // Long enough for a countdown that was still running to reach its end and ask for one more jump.
  StepSeconds(16.0);
  EXPECT_FALSE(s_.flyer->Pose("Jump"));
  // Velocity is negative on the way down, so this requires a fall no slower than the one noted
  // before, to within 0.01.
  EXPECT_LT(s_.body->Velocity().y, falling.y + 0.01f);
}

TEST_F(Airdrop, TheHelicopterJumpButtonJumpsHidesItselfAndOpensTheAirEffectTwoSecondsLater) {
  StartAirdrop(1, {.chopperAt = {0, 400, 0}});
  // Switched on by hand, so that finding it off afterwards is the doing of the jump.
  hud_->Jumpbutton->SetActive(true);
  hud_->Jumpfromchopper();
  EXPECT_FALSE(hud_->Jumpbutton->ActiveSelf());
  EXPECT_TRUE(s_.flyer->Pose("Jump"));
  // Steps to 1.95 s and then to 2.05 s, one look on either side of the two-second delay.
  StepSeconds(1.95);
  EXPECT_FALSE(s_.flyer->Aireffect->ActiveSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(s_.flyer->Aireffect->ActiveSelf());
}

TEST_F(Airdrop, TheFreeFallTakesItsPoseDragAndSoundFromTheStick) {
  struct Case {
    Vector3 stick;
    const char* pose;  // the only pose on afterwards; null: none
    float drag;
    const char* clip;
  };
  const Case cases[] = {
      {{0, 0, 0}, "Fly", 0.5f, "Fall"},
      {{0, 0, 0.8f}, "Downlean", 0.0f, "Dive"},
      {{0, 0, -0.8f}, "Uplean", 0.5f, "Fall"},
      {{0.8f, 0, 0.1f}, nullptr, 0.5f, "Fall"},  // sideways clears the pose and sets none
      {{-0.8f, 0, 0.1f}, nullptr, 0.5f, "Fall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pose ? c.pose : "none");
    // A new scene per case keeps the pose, drag and clip of one case from passing as the result of
    // the next.
    StartAirdrop(1, {.chopperAt = {0, 400, 0}});
    JumpIntoFreeFall();
    if (!c.pose) {  // from a head-down dive, so the clear is seen
      s_.stick->inputvector = {0, 0, -0.8f};
      Step(2);
    }
    s_.stick->inputvector = c.stick;
    Step(3);
    // Goes through the controller's poses except "Jump". With a null pose the left side of the &&
    // is false, so each flag here has to be off.
    for (const char* flag : {"Fly", "Downlean", "Uplean", "Rightlean", "Leftlean", "Boostnow", "Continue"})
      EXPECT_EQ(s_.flyer->Pose(flag), c.pose && std::string(flag) == c.pose) << flag;
    EXPECT_FLOAT_EQ(s_.flyer->dragvalue, c.drag);
    ASSERT_NE(s_.fall->Clip(), nullptr);
    EXPECT_EQ(s_.fall->Clip()->name, c.clip);
    EXPECT_TRUE(s_.fall->IsPlaying());
  }
}

TEST_F(Airdrop, AFastFallBrakesHarderEveryStepUpToADragOfOne) {
  StartAirdrop(1, {.chopperAt = {0, 900, 0}});
  JumpIntoFreeFall();
  s_.stick->inputvector = {0, 0, 0.8f};  // head down: no drag of its own
  // With the stick's own drag at zero, the drag read below must come from the braking at high
  // speed; the limit of 20 s keeps a fall that never reaches 70 from stepping on.
  ASSERT_TRUE(StepUntil([&] { return Vec3::Magnitude(s_.body->Velocity()) >= 70.0f; }, 20.0));
  Step(10);
  EXPECT_GT(s_.body->Drag(), 0.1f);
  EXPECT_LE(s_.body->Drag(), 1.0f);
}

TEST_F(Airdrop, TheParachuteOpensByItselfOverAnythingButOpenGround) {
  struct Case {
    bool crate;
    bool opens;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.crate ? "over a roof" : "over the ground");
    StartAirdrop(1, {.chopperAt = {0, 60, 0}});
    if (c.crate) {
      // Wide enough to lie under the body however far the jump's push carries it.
      GameObject* roof = GameObject::Create("Roof");
      // The roof's top is at y = 2. It gets no "Ground" tag, and that is what sets it apart from
      // the ground below it.
      roof->GetTransform().SetPosition({0, 1, 0});
      roof->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
    }
    JumpIntoFreeFall();
    Step(3);
    EXPECT_EQ(s_.flyer->Flycount == 1, c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(s_.parachute->GetTransform().LocalScale(), Vector3{Playerflycontroller::kParachuteScale});
    EXPECT_EQ(s_.anchor->GetTransform().LocalPosition(), (Vector3{0, 14, -12}));
    EXPECT_FLOAT_EQ(s_.body->Drag(), 1.0f);
    EXPECT_TRUE(s_.fall->Mute());
    EXPECT_EQ(s_.shout->OneShotCount(), 1) << "the parachute's sound";
  }
}

TEST_F(Airdrop, ASecondParachuteOpeningOnlyEndsTheAirRush) {
  StartAirdrop(1, {.chopperAt = {0, 300, 0}});
  JumpIntoFreeFall();
  s_.flyer->OpenParachute();
  StepSeconds(1.0);
  s_.flyer->Aireffect->SetActive(true);
  s_.flyer->dragvalue = 0.25f;
  // An opening sets the drag to 1, so a value of 0.25 that outlasts the second call shows that the
  // opening did not run again.
  s_.body->SetDrag(0.25f);
  s_.flyer->OpenParachute();
  EXPECT_FALSE(s_.flyer->Aireffect->ActiveSelf());
  EXPECT_FLOAT_EQ(s_.body->Drag(), 0.25f) << "nothing else changes";
}

TEST_F(Airdrop, TheLandingHandsOverToTheFirstPersonPlayerFiveAbove) {
  StartAirdrop(1, {.chopperAt = {0, 30, 0}});
  // The hand-over destroys the marker. A handle turns false when its object is gone, while the
  // plain pointer in s_ could not be tested.
  Handle<GameObject> marker(s_.marker);
  JumpIntoFreeFall();
  ASSERT_TRUE(StepUntil([&] { return s_.flyer->HasHandedOver(); }, 20.0));
  EXPECT_TRUE(s_.flyer->Isreachedground);
  EXPECT_FALSE(Playerflycontroller::IsinFlight);
  // The body is switched off by the hand-over but not destroyed, so its position can still be
  // read.
  const Vector3 body = s_.flyer->GetTransform().Position();
  EXPECT_TRUE(s_.player->GetGameObject().ActiveSelf());
  EXPECT_NEAR(s_.player->GetTransform().Position().y, body.y + 5.0f, 0.3f);
  EXPECT_FALSE(Shown(hud_->Flycontrolset));
  EXPECT_TRUE(hud_->Shootingcontrolset->ActiveSelf());
  EXPECT_FALSE(s_.flyer->GetGameObject().ActiveSelf());
  EXPECT_FALSE(s_.flyer->Camerobj->ActiveSelf());
  Step();
  EXPECT_FALSE(marker);
  EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 150.0f);
  EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 250.0f);
  EXPECT_TRUE(Has(s_.body->Constraints(), RigidbodyConstraints::FreezeRotationX));
  EXPECT_TRUE(Has(s_.body->Constraints(), RigidbodyConstraints::FreezeRotationZ));
}

TEST_F(Airdrop, ContactsOnThePlayersOwnLayerAreNoLanding) {
  StartAirdrop(1, {.chopperAt = {0, 60, 0}});
  // Spans y from 39.5 to 40.5; the body has to get below 38, under its lower face, without a
  // hand-over.
  GameObject* own = GameObject::Create("Ownlayer");
  own->SetLayer(kSkydiverLayer);
  own->GetTransform().SetPosition({0, 40, 0});
  own->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
  JumpIntoFreeFall();
  ASSERT_TRUE(StepUntil([&] { return s_.flyer->GetTransform().Position().y < 38.0f; }, 6.0));
  EXPECT_FALSE(s_.flyer->HasHandedOver());
}

TEST_F(Airdrop, FallingPastAParatrooperIsNoGroundAndNoLanding) {
  // One falling just below the body, within reach of both its rays for a while; one
  // held in its way, which the body bumps into.
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "falling");
    StartAirdrop(1, {.chopperAt = {0, 300, 0}});
    JumpIntoFreeFall();
    const Vector3 at = s_.flyer->GetTransform().Position();
    GameObject* trooper = Templates::Instantiate("InitialCharacter1", at + Vector3{0, -3, 0}, Quat::Identity());
    // Its own flight code is off, so it just falls, or hangs still when kinematic.
    trooper->GetComponent<AIplayerflycontroller>()->SetEnabled(false);
    trooper->GetComponent<Rigidbody>()->SetIsKinematic(held);
    if (held)  // its canopy spread wide under wherever the jump's push carries the body
      GameObject::Create("Canopy", &trooper->GetTransform())->AddComponent<BoxCollider>()->SetSize({30, 0.5f, 30});
    StepSeconds(1.0);
    EXPECT_FALSE(s_.flyer->Isreachedground);
    EXPECT_FALSE(s_.flyer->HasHandedOver());
    EXPECT_EQ(s_.flyer->Flycount, 0) << "no obstacle to open the parachute for";
  }
}

TEST_F(Airdrop, WithoutAFirstPersonPlayerTheBodyStaysWhereItLands) {
  // s_.player stays null here, so nothing in this test may read it.
  StartAirdrop(1, {.chopperAt = {0, 20, 0}, .firstPerson = false});
  JumpIntoFreeFall();
  StepSeconds(6.0);
  EXPECT_TRUE(s_.flyer->Isreachedground);
  EXPECT_FALSE(s_.flyer->HasHandedOver());
  EXPECT_TRUE(s_.flyer->GetGameObject().ActiveSelf());
}

TEST_F(Airdrop, TheFullSceneShowsOnceTheFallIsBelow300) {
  StartAirdrop(1, {.chopperAt = {0, 320, 0}});
  GameObject* full = GameObject::Create("Fullscene");
  // One object starts off and the other on, so both switches can be seen.
  full->SetActive(false);
  GameObject* light = GameObject::Create("Lightscene");
  auto* graphics = GameObject::Create("Graphics")->AddComponent<Enableallgraphics>();
  graphics->Enableset.emplace_back(full);
  graphics->Disableset.emplace_back(light);
  s_.flyer->_Enableallgraphicsref = graphics;
  JumpIntoFreeFall();
  ASSERT_TRUE(StepUntil([&] { return s_.flyer->GetTransform().Position().y < 299.0f; }, 10.0));
  // The loop stops as soon as the height is under 299; one more frame lets the flyer act on it.
  Step();
  EXPECT_TRUE(full->ActiveSelf());
  EXPECT_FALSE(light->ActiveSelf());
}

}  // namespace
}  // namespace combattest

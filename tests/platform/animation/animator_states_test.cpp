// The animator's state machine: transitions, exit time, cross-fades and normalized time.
#include <cmath>

#include "tests/platform/animation/animation_fixture.h"

namespace animtest {
namespace {

using namespace engine;

// Idle (looping, 1 s) <-> Jump (2 s, once) and Walk (looping, 1 s).
class AnimatorStates : public AnimationTest {
 protected:
  // Builds the controller but does not hand it over, so that a test can add transitions, states or
  // layers first and then call Use. Idle is the state an animator starts in here. Parameters and
  // states have separate names, so Jump and Walk can each be both.
  AnimatorStates() {
    c = std::make_shared<AnimatorController>();
    c->AddTrigger("Jump");
    c->AddBool("Walk");
    c->AddState("Idle", 1.0f, 1.0f, true);
    c->AddState("Jump", 2.0f);
    c->AddState("Walk", 1.0f, 1.0f, true);
    animator = Make()->AddComponent<Animator>();
  }
  void Use() { animator->SetController(c); }
  std::string Current(int layer = 0) const {
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    return info.name;
  }
  float Normalized(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  std::shared_ptr<AnimatorController> c;
  Animator* animator;
};

TEST_F(AnimatorStates, TriggerFiresItsTransitionAndIsUsedUp) {
  c->AddTransition("Idle", "Jump", {.conditions = {AnimatorCondition::If("Jump")}});
  Use();
  Pump(3);
  EXPECT_EQ(Current(), "Idle");
  animator->SetTrigger("Jump");
  Pump();
  EXPECT_EQ(Current(), "Jump");
  // The frame in which an instant transition fires does not also advance the new state, so Jump
  // stands at 0. The trigger is cleared by the transition that used it.
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorStates, ExitTimeHandsOverWhenTheClipEnds) {
  c->AddTransition("Jump", "Idle", {.hasExitTime = true, .exitTime = 1.0f});
  Use();
  animator->Play("Jump");
  Pump(7);  // 1.75 s of a 2 s clip
  EXPECT_EQ(Current(), "Jump");
  EXPECT_FLOAT_EQ(Normalized(), 0.875f);
  // The eighth frame brings the clock to 2 s, which is normalized time 1, the exit time.
  Pump();
  EXPECT_EQ(Current(), "Idle");
}

// An exit time below 1 comes round once in each loop. The condition turns true at 0.75, after the
// 0.5 point of the first cycle, so the change has to wait for 1.5 and must not happen at 1.25.
TEST_F(AnimatorStates, ExitTimeBelowOneOnALoopWaitsForThatPointOfTheNextCycle) {
  c->AddTransition("Idle", "Walk",
                   {.conditions = {AnimatorCondition::If("Walk")}, .hasExitTime = true, .exitTime = 0.5f});
  Use();
  Pump(3);  // 0.75: past this cycle's exit point
  animator->SetBool("Walk", true);
  Pump(2);  // 1.25
  EXPECT_EQ(Current(), "Idle");
  Pump();  // 1.5
  EXPECT_EQ(Current(), "Walk");
}

TEST_F(AnimatorStates, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
  c->AddTransition("Idle", "Walk", {.conditions = {AnimatorCondition::If("Walk")}, .duration = 0.5f, .offset = 0.25f});
  Use();
  animator->SetBool("Walk", true);
  // The first frame only starts the fade. The next two carry its 0.5 s, and Walk becomes current
  // when they are done.
  Pump();
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Idle");
  Pump();
  EXPECT_TRUE(animator->IsInTransition(0));
  Pump();
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Walk");
  EXPECT_FLOAT_EQ(Normalized(), 0.75f);  // offset 0.25 plus the 0.5 s of the fade
}

// Without a fixed duration, 0.25 is a share of the source's length: 0.25 of 2 s is 0.5 s, or two
// frames after the one that starts it. Read as seconds it would be over after one, and the first
// check would fail. IfNot holds from the start because Walk defaults to false.
TEST_F(AnimatorStates, TransitionDurationWithoutFixedTimeIsInSourceLengths) {
  c->AddTransition("Jump", "Idle",
                   {.conditions = {AnimatorCondition::IfNot("Walk")}, .duration = 0.25f, .hasFixedDuration = false});
  Use();
  animator->Play("Jump");
  Pump();  // starts a 0.5 s fade: a quarter of the 2 s jump
  Pump();
  EXPECT_TRUE(animator->IsInTransition(0));
  Pump();
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorStates, CrossFadeFromCodeUsesTheCurrentStatesLength) {
  Use();
  animator->Play("Jump");
  // A fade asked for in code is under way at once, with no frame spent on starting it as a
  // transition has. It is therefore over after two frames, with Walk 0.5 s into its one-second
  // clip.
  animator->CrossFade("Walk", 0.25f);  // of the 2 s jump: 0.5 s
  Pump();
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Jump");
  Pump();
  EXPECT_EQ(Current(), "Walk");
  EXPECT_FLOAT_EQ(Normalized(), 0.5f);
}

TEST_F(AnimatorStates, CrossFadeInFixedTimeStartsAtTheGivenSecond) {
  Use();
  // Both numbers are seconds here: a fade of 0.25 s, over after one frame, into Jump from its
  // first second on.
  animator->CrossFadeInFixedTime("Jump", 0.25f, 0, 1.0f);
  Pump();
  EXPECT_EQ(Current(), "Jump");
  EXPECT_FLOAT_EQ(Normalized(), 0.625f);  // 1 s + 0.25 s of 2 s
}

// Only 0.25 s of the one-second fade to Walk has passed when the second fade begins. Walk becomes
// the source at once, without a frame in between, and Idle is dropped.
TEST_F(AnimatorStates, InterruptingCrossFadeStartsFromTheStateBeingFadedIn) {
  Use();
  animator->CrossFade("Walk", 1.0f);
  Pump();
  animator->CrossFade("Jump", 0.5f);
  EXPECT_EQ(Current(), "Walk");
  EXPECT_TRUE(animator->IsInTransition(0));
}

// A 2 s clip at state speed 2 lasts 1 s, so three frames give 0.75 and six give 1.5, the whole
// part being the finished loops. The reported length already has the state's speed in it. An
// animator speed of 0.5 multiplies with the state's 2 to give 1, so the last 0.5 s add a quarter
// of the clip.
TEST_F(AnimatorStates, NormalizedTimeCountsLoopsAndFollowsBothSpeeds) {
  c->AddState("Run", 2.0f, 2.0f, true);
  Use();
  animator->Play("Run");
  Pump(3);
  EXPECT_FLOAT_EQ(Normalized(), 0.75f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 2.0f);
  Pump(3);
  EXPECT_FLOAT_EQ(Normalized(), 1.5f);
  animator->SetSpeed(0.5f);
  Pump(2);
  EXPECT_FLOAT_EQ(Normalized(), 1.75f);
}

TEST_F(AnimatorStates, PlayKeepsTheTimeOfTheSameStateUnlessGivenOne) {
  Use();
  Pump(2);
  // Playing the current state without a time leaves its clock alone. An explicit 0 restarts it.
  animator->Play("Idle");
  EXPECT_FLOAT_EQ(Normalized(), 0.5f);
  animator->Play("Idle", 0, 0.0f);
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);
  // Layer -1 names no layer, and the state is still found by its name.
  animator->Play("Jump", -1, 0.5f);
  EXPECT_EQ(Current(), "Jump");
  EXPECT_FLOAT_EQ(Normalized(), 0.5f);
}

TEST_F(AnimatorStates, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
  Use();
  animator->Play("Fly");
  EXPECT_TRUE(log.Contains("Animator.Play: state 'Fly' could not be found"));
  EXPECT_EQ(Current(), "Idle");
  // Idle exists, but the layer is checked too, and this controller has just one.
  animator->Play("Idle", 3);
  EXPECT_TRUE(log.Contains("Invalid Layer Index '3'"));
}

TEST_F(AnimatorStates, InfoIsNamedByStateOrLayerDotState) {
  Use();
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Base Layer.Jump"));
  EXPECT_FALSE(info.IsName("Idl"));
  EXPECT_TRUE(info.loop);
}

// One comparison to try. The value is a float for both parameters and is cast to int for Gear, so
// Gear's values must be whole numbers.
struct ConditionCase {
  AnimatorCondition condition;
  float value;  // of "Speed" (float) or "Gear" (int)
  bool fires;
};

TEST_F(AnimationTest, NumericConditionsCompareWithTheirThreshold) {
  // Greater and Less are strict: a value equal to the threshold does not fire. The same literal
  // 0.1f stands on both sides, so that edge is exact.
  const ConditionCase cases[] = {
      {AnimatorCondition::Greater("Speed", 0.1f), 0.2f, true},  {AnimatorCondition::Greater("Speed", 0.1f), 0.1f, false},
      {AnimatorCondition::Less("Speed", 0.1f), 0.05f, true},    {AnimatorCondition::Less("Speed", 0.1f), 0.1f, false},
      {AnimatorCondition::Equals("Gear", 3), 3, true},          {AnimatorCondition::Equals("Gear", 3), 2, false},
      {AnimatorCondition::NotEqual("Gear", 3), 2, true},        {AnimatorCondition::NotEqual("Gear", 3), 3, false},
      {AnimatorCondition::Greater("Gear", 1), 2, true},         {AnimatorCondition::Less("Gear", 1), 1, false},
  };
  for (const ConditionCase& k : cases) {
    SCOPED_TRACE(k.condition.parameter + " " + std::to_string(static_cast<int>(k.condition.mode)) + " " +
                 std::to_string(k.value));
    // Each case has its own controller and animator, so no parameter or state carries over from
    // the one before.
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    c->AddInteger("Gear");
    c->AddState("A", 1.0f, 1.0f, true);
    c->AddState("B", 1.0f);
    c->AddTransition("A", "B", {.conditions = {k.condition}});
    Animator* a = Make()->AddComponent<Animator>();
    a->SetController(c);
    if (k.condition.parameter == "Speed") a->SetFloat("Speed", k.value);
    else a->SetInteger("Gear", static_cast<int>(k.value));
    Pump();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, k.fires ? "B" : "A");
  }
}

// Idle's transition to Walk and the any-state transition to Dead are both ready in the same frame,
// and Dead must win. Later Dead is at 0.5 when the trigger comes again: the any-state transition
// may lead to the state already playing, which puts it back to 0.
TEST_F(AnimatorStates, AnyStateTransitionsComeFirstAndMayRestartTheirTarget) {
  c->AddTrigger("Die");
  c->AddState("Dead", 1.0f);
  c->AddTransition("Idle", "Walk", {.conditions = {AnimatorCondition::If("Walk")}});
  c->AddAnyStateTransition("Dead", {.conditions = {AnimatorCondition::If("Die")}});
  Use();
  animator->SetBool("Walk", true);
  animator->SetTrigger("Die");
  Pump();
  EXPECT_EQ(Current(), "Dead");
  Pump(2);
  animator->SetTrigger("Die");
  Pump();
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);  // restarted by the second trigger
}

TEST_F(AnimatorStates, LayersPlayOnTheirOwnWithAWeight) {
  int upper = c->AddLayer("Upper", 0.0f);
  c->AddState("Aim", 1.0f, 1.0f, true, upper);
  Use();
  EXPECT_EQ(animator->LayerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
  EXPECT_EQ(animator->GetLayerName(1), "Upper");
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
  // Weights are held to the range 0 to 1, so 2 becomes 1.
  animator->SetLayerWeight(1, 2.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  animator->SetLayerWeight(0, 0.3f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);  // the base layer always counts fully
  // No layer is given, so Aim is looked up by name and found in the upper layer. Idle goes on in
  // the base layer.
  animator->Play("Aim");
  Pump();
  EXPECT_EQ(Current(0), "Idle");
  EXPECT_EQ(Current(1), "Aim");
  // An index out of range gives an info with time 0, along with the warning.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(5).normalizedTime, 0.0f);
  EXPECT_TRUE(log.Contains("Invalid Layer Index '5'"));
}

TEST_F(AnimatorStates, DisabledAnimatorHoldsStill) {
  Use();
  Pump();
  animator->SetEnabled(false);
  Pump(2);
  // Only the frame before the switch counts; the two after it add nothing.
  EXPECT_FLOAT_EQ(Normalized(), 0.25f);
}

// Switching the object off and on puts both the state and the parameters back to their defaults.
// With the keep flag set, the state survives. Jump has to be played again before the second round,
// because the first one ended in Idle.
TEST_F(AnimatorStates, ReactivationResetsStatesAndParametersUnlessKept) {
  Use();
  animator->Play("Jump");
  animator->SetBool("Walk", true);
  Pump();
  GameObject& o = animator->GetGameObject();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_FALSE(animator->GetBool("Walk"));

  animator->SetKeepAnimatorStateOnDisable(true);
  animator->Play("Jump");
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Current(), "Jump");
}

TEST_F(AnimatorStates, RebindReturnsToDefaults) {
  // Set before Use, because the animator goes to the default state as soon as it gets the
  // controller.
  c->SetDefaultState("Walk");
  Use();
  EXPECT_EQ(Current(), "Walk");
  animator->Play("Jump");
  animator->SetBool("Walk", true);
  // Rebind works at once, with no frame needed: the default state at time 0, and the Walk
  // parameter back to false.
  animator->Rebind();
  EXPECT_EQ(Current(), "Walk");
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Walk"));
}

// These settings are stored and read back without any controller. The position weight of 1.5 is
// capped at 1, and a hand whose target was not set reads as the zero vector. The angle is compared
// with a tolerance because it goes through a quaternion and back.
TEST_F(AnimationTest, SwitchesAndIKTargetsAreRecorded) {
  Animator* a = Make()->AddComponent<Animator>();
  a->SetRagdoll(true);
  a->SetApplyRootMotion(true);
  a->SetCullingMode(AnimatorCullingMode::CullCompletely);
  a->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
  a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f);
  a->SetIKRotation(AvatarIKGoal::LeftFoot, Quat::Euler(0, 90, 0));
  a->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 0.25f);
  EXPECT_TRUE(a->Ragdoll());
  EXPECT_TRUE(a->ApplyRootMotion());
  EXPECT_EQ(a->CullingMode(), AnimatorCullingMode::CullCompletely);
  EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
  EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(0.0f));
  EXPECT_NEAR(Quat::ToEuler(a->GetIKRotation(AvatarIKGoal::LeftFoot)).y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(a->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 0.25f);
}

}  // namespace
}  // namespace animtest

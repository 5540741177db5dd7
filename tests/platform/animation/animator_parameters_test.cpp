// Animator parameters: typed values, unknown names and wrong types.
#include "tests/platform/animation/animation_fixture.h"

namespace animtest {
namespace {

using namespace engine;

// Checks how an animator stores its controller's parameters and what it does with a wrong name or
// type. The fixture declares one parameter of each type with a known default and hands the
// controller to the animator, so tests can tell a refused write by the value staying put and by
// the log. The last two tests do without the fixture: one has an animator with no controller, the
// other a controller that is never given to an animator.
class AnimatorParameters : public AnimationTest {
 protected:
  AnimatorParameters() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Grounded", true);
    c->AddInteger("Weapon", 2);
    c->AddFloat("Speed", 0.5f);
    c->AddTrigger("Fire");
    c->AddState("Idle", 1.0f);
    animator = Make()->AddComponent<Animator>();
    animator->SetController(c);
  }
  Animator* animator;
};

TEST_F(AnimatorParameters, StartAtTheirDefaultsAndKeepWhatIsSet) {
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_EQ(animator->GetInteger("Weapon"), 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  // A trigger is read through GetBool and starts unset.
  EXPECT_FALSE(animator->GetBool("Fire"));
  animator->SetBool("Grounded", false);
  animator->SetInteger("Weapon", 7);
  animator->SetFloat("Speed", 3.0f);
  animator->SetTrigger("Fire");
  EXPECT_FALSE(animator->GetBool("Grounded"));
  EXPECT_EQ(animator->GetInteger("Weapon"), 7);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
  // No transition in this controller uses Fire, so it stays set until ResetTrigger clears it.
  EXPECT_TRUE(animator->GetBool("Fire"));
  animator->ResetTrigger("Fire");
  EXPECT_FALSE(animator->GetBool("Fire"));
  // Correct names and types must leave the log empty, or the warnings in the next tests would
  // prove nothing.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorParameters, UnknownNameWarnsAndChangesNothing) {
  animator->SetBool("Crouch", true);
  animator->SetFloat("Speeed", 9.0f);
  animator->SetTrigger("Jump");
  EXPECT_EQ(log.Count("Parameter 'Crouch' does not exist."), 1);
  EXPECT_EQ(log.Count("Parameter 'Speeed' does not exist."), 1);
  EXPECT_EQ(log.Count("Parameter 'Jump' does not exist."), 1);
  // The misspelt write of 9 must not land on the real Speed.
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  for (const auto& l : log.Lines()) EXPECT_EQ(l.level, LogLevel::Warning);
}

TEST_F(AnimatorParameters, WrongTypeWarnsAndChangesNothing) {
  animator->SetFloat("Weapon", 1.0f);
  // GetBool reads a trigger, but SetBool does not write one: triggers are set through SetTrigger
  // alone.
  animator->SetBool("Fire", true);
  EXPECT_EQ(log.Count("Parameter 'Weapon' is of another type."), 1);
  EXPECT_EQ(log.Count("Parameter 'Fire' is of another type."), 1);
  EXPECT_EQ(animator->GetInteger("Weapon"), 2);
  EXPECT_FALSE(animator->GetBool("Fire"));
}

// With no controller there are no parameters, so a write gets the same warning as an unknown name
// and a read gives false. Play has a message of its own.
TEST_F(AnimationTest, AnimatorWithoutControllerWarnsOnParameters) {
  Animator* a = Make()->AddComponent<Animator>();
  a->SetBool("Run", true);
  EXPECT_FALSE(a->GetBool("Run"));
  EXPECT_TRUE(log.Contains("Parameter 'Run' does not exist."));
  a->Play("Run");
  EXPECT_TRUE(log.Contains("Animator is not playing an AnimatorController"));
}

TEST_F(AnimationTest, ControllerRefusesTransitionsOnUnknownParameters) {
  AnimatorController c;
  c.AddState("A", 1.0f);
  c.AddState("B", 1.0f);
  // A transition is checked when it is added: its parameters and its target state must already
  // exist in the controller. A refusal returns false and adds nothing, as the empty list at the
  // end shows.
  EXPECT_FALSE(c.AddTransition("A", "B", {.conditions = {AnimatorCondition::If("Go")}}));
  EXPECT_TRUE(log.Contains("AnimatorController: a transition tests the unknown parameter 'Go'"));
  EXPECT_FALSE(c.AddTransition("A", "C", {.hasExitTime = true}));
  EXPECT_TRUE(log.Contains("AnimatorController: layer 'Base Layer' has no state 'C'"));
  EXPECT_TRUE(c.Layer(0).transitions.empty());
}

}  // namespace
}  // namespace animtest

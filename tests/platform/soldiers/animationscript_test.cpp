/*
 * Checks how an AnimationScript deals with the animators a soldier hands it: it renames the body
 * object some time after the start, and passes a shot on to the body and both gun animators.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

std::shared_ptr<AnimatorController> FireController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Fire");
  c->AddFloat("Speed");
  c->AddState("Idle", 1.0f, 1.0f, true);
  c->AddState("Shoot", 0.3f);
  c->AddTransition("Idle", "Shoot", {.conditions = {AnimatorCondition::If("Fire")}});
  return c;
}

class AnimationScriptTest : public SoldierField {};

TEST_F(AnimationScriptTest, ItNamesTheBodyAfterItsSoldierASecondAfterItStarts) {
  Soldier s = MakeSoldier("Soldier_7", {0, 0, 0}, 2, {1}, [](Soldier& s) {
    s.root->AddComponent<AnimationScript>()->bodyAnimator = s.body->AddComponent<Animator>();
  });
  // The rename falls between the two checks: at 0.9 s the body still has its first name, at 1.1 s
  // it has the soldier's name plus "_AnimObj".
  StepSeconds(0.9f);
  EXPECT_EQ(s.body->Name(), "Body");
  StepSeconds(0.2f);
  EXPECT_EQ(s.body->Name(), "Soldier_7_AnimObj");
}

TEST_F(AnimationScriptTest, AShotFiresTheBodyAndBothGunAnimatorsAndSkipsMissingParameters) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  auto* script = s.root->AddComponent<AnimationScript>();
  std::vector<Animator*> animators;
  for (const char* name : {"Body", "Gun1", "Gun2"}) {
    GameObject* o = GameObject::Create(name, &s.root->GetTransform());
    animators.push_back(o->AddComponent<Animator>());
    animators.back()->SetController(FireController());
  }
  script->bodyAnimator = animators[0];
  script->Botfireanimator1 = animators[1];
  script->Botfireanimator2 = animators[2];
  // Drops what the setup logged, so that a line found at the end must come from the calls that
  // follow.
  log_.Clear();
  script->Fire();
  script->SetCrouch(true);  // no "Crouch" in this controller
  for (Animator* a : animators) {
    a->Advance(0.01f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot")) << a->GetGameObject().Name();
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front().text;
}

}  // namespace
}  // namespace soldiertest

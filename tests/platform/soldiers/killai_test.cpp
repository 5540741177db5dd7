/*
 * Checks what a soldier's death switches off and sets loose, and how long a hit box remembers
 * damage. The probe stands in for whatever plays a death animation and counts how often it is
 * asked.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

// Answers the message a death animation is asked for with.
class DeathAnimationProbe : public Behaviour {
 public:
  int asked = 0;
  // The message is matched by this registered name, not by the name of the C++ method.
  static void RegisterMethods(MethodTable& t) { t.Add("PlayDeathAnimation", &DeathAnimationProbe::Play); }
  void Play() { ++asked; }
};

class KillAITest : public SoldierField {};

TEST_F(KillAITest, ADeathFreesTheRagdollOrPlaysTheDeathAnimation) {
  for (bool animation : {false, true}) {
    SCOPED_TRACE(animation ? "death animation" : "ragdoll");
    Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1}, [](Soldier& s) {
      s.health->animator = s.body->AddComponent<Animator>();
      s.root->AddComponent<DeathAnimationProbe>();
    });
    Step();
    s.health->useDeathAnimation = animation;
    Rigidbody* neck = s.neck->GetComponent<Rigidbody>();
    auto* probe = s.root->GetComponent<DeathAnimationProbe>();
    s.health->DeathCheck(false);
    EXPECT_FALSE(neck->IsKinematic()) << "the hit boxes fall loose";
    EXPECT_FALSE(s.gun->Enabled());
    EXPECT_FALSE(s.aim->Enabled());
    EXPECT_FALSE(s.health->Enabled());
    // The animator is left running for the death animation; with the ragdoll it must be off, as it
    // could otherwise keep posing the falling parts.
    EXPECT_EQ(s.health->animator->Enabled(), animation);
    EXPECT_EQ(probe->asked, animation ? 1 : 0);
    EXPECT_TRUE(log_.Contains("Kill Ai"));
    Step();
  }
}

TEST_F(KillAITest, AHitBoxRemembersHowHardItWasHitLately) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  Step();
  s.neck->ApplyDamage(5.0f);
  s.neck->ApplyDamage(3.0f, 0.0f, Vec3::Forward(), false, false);
  // (5 + 3) * 2 = 16: both forms of ApplyDamage add to the same sum.
  EXPECT_FLOAT_EQ(s.neck->DamageTakenRecently(), 16.0f) << "as the soldier took it, times the neck's 2";
  StepSeconds(2.1f);
  EXPECT_FLOAT_EQ(s.neck->DamageTakenRecently(), 0.0f);
}

}  // namespace
}  // namespace soldiertest

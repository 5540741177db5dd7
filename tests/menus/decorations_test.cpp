// The small components that dress the pages: popping buttons, pulsing decorations,
// character poses and the self-hiding fade.
#include <algorithm>

#include "menus/animcharacter.h"
#include "menus/buttonanim.h"
#include "menus/fadeoverlay.h"
#include "menus/scaleobj.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

class Decorations : public gametest::GameFixture {
 protected:
  // One object built in a scene of its own, so it wakes the way a scene object does.
  template <class Build>
  void BuildScene(Build build) {
    SceneManager::Register(0, "Decor", build);
    SceneManager::LoadScene(0);
    // The step completes the load, so the pointers that the build lambda fills in through its
    // captures are set when this returns.
    Step();
  }
};

TEST_F(Decorations, AButtonPopsInAfterItsDelayEachTimeItShows) {
  Buttonanim* pop = nullptr;
  BuildScene([&] {
    GameObject* o = GameObject::Create("Button");
    // A size other than 1 shows that the pop ends at the object's own scale and not at a fixed
    // one; z is left out of the pop.
    o->GetTransform().SetLocalScale({2, 2, 1});
    pop = o->AddComponent<Buttonanim>();
    pop->delayvalue = 0.3f;
  });
  Transform& t = pop->GetTransform();
  EXPECT_EQ(t.LocalScale(), Vector3(0, 0, 1));
  StepSeconds(0.3);
  // The delay of 0.3 s has only just run out, so the button is still close to nothing.
  EXPECT_LT(t.LocalScale().x, 0.2f);
  StepSeconds(0.6);
  EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 1));
  EXPECT_EQ(Tween::Count(pop->GetGameObject()), 0);
  // Hidden half-way, it keeps its own size and no tween runs on.
  pop->GetGameObject().SetActive(false);
  pop->GetGameObject().SetActive(true);
  // 0.2 s past the delay, so the pop is under way when the button is hidden. Its size must be back
  // at once, with no further step.
  StepSeconds(0.5);
  pop->GetGameObject().SetActive(false);
  EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 1));
  EXPECT_EQ(Tween::Count(pop->GetGameObject()), 0);
}

TEST_F(Decorations, ADecorationPulsesBetweenNinetyPercentAndItsSize) {
  ScaleObj* pulse = nullptr;
  BuildScene([&] { pulse = GameObject::Create("Star")->AddComponent<ScaleObj>(); });
  Step();
  Transform& t = pulse->GetTransform();
  float low = 1.0f, high = 0.0f;
  // The turning points fall on no known step, so the extremes are gathered over 200 steps, which
  // have to cover a whole pulse. Low starts at 1 and high at 0 so that the samples replace them.
  for (int i = 0; i < 200; ++i) {
    Step();
    low = std::min(low, t.LocalScale().x);
    high = std::max(high, t.LocalScale().x);
  }
  EXPECT_NEAR(low, 0.9f, 0.01f);
  EXPECT_NEAR(high, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(t.LocalScale().z, 1.0f);
}

TEST_F(Decorations, TheFadeFadesAndSwitchesItselfOff) {
  Fadeoverlay* fade = nullptr;
  BuildScene([&] {
    GameObject* o = GameObject::Create("Fadeobj");
    fade = o->AddComponent<Fadeoverlay>();
    fade->image = o->AddComponent<Image>();
    // Built switched off, so the fade begins when the test shows it and not during the load.
    o->SetActive(false);
  });
  fade->GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(fade->image->GetColor().a, 1.0f);
  StepSeconds(fade->fadeTime / 2);
  EXPECT_LT(fade->image->GetColor().a, 0.8f);
  EXPECT_TRUE(fade->GetGameObject().ActiveSelf());
  // The extra step carries the time past the end of the fade, where rounding could otherwise leave
  // it just short.
  StepSeconds(fade->fadeTime / 2 + kDt);
  EXPECT_FALSE(fade->GetGameObject().ActiveSelf());
}

TEST_F(Decorations, ACharacterModelTakesThePoseOfItsIndex) {
  AnimCharacter* pose = nullptr;
  BuildScene([&] {
    GameObject* o = GameObject::Create("Character_3");
    auto controller = std::make_shared<AnimatorController>();
    // The trigger name ends in the model's index, num3 for index 3. It is the only way out of Idle
    // here, so reaching Pose3 proves that the component fired it.
    controller->AddTrigger("num3");
    controller->AddState("Idle", 1.0f, 1.0f, true);
    controller->AddState("Pose3", 1.0f, 1.0f, true);
    controller->AddAnyStateTransition("Pose3", {.conditions = {AnimatorCondition::If("num3")}});
    auto* anim = o->AddComponent<Animator>();
    anim->SetController(controller);
    pose = o->AddComponent<AnimCharacter>();
    pose->animator = anim;
    pose->index = 3;
  });
  Step();
  EXPECT_TRUE(pose->animator->GetCurrentAnimatorStateInfo(0).IsName("Pose3"));
  EXPECT_TRUE(log_.Contains("character pose 3"));
}

}  // namespace

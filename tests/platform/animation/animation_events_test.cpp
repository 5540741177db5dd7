// Animation events on animator states and legacy clips: once per play, once per cycle.
#include "tests/platform/animation/animation_fixture.h"

namespace animtest {
namespace {

using namespace engine;

// Counts the event calls that reach a Listener while an animator or a legacy clip player is
// pumped. Both fixtures put the Listener on the same object as the player, because events are
// delivered by method name to that object's components. Tests choose the frame steps so that a
// clock lands exactly on an event's time or jumps past several at once, then compare the count or
// the order heard.
class AnimatorEvents : public AnimationTest {
 protected:
  AnimatorEvents() {
    GameObject* o = Make();
    listener = o->AddComponent<Listener>();
    animator = o->AddComponent<Animator>();
    c = std::make_shared<AnimatorController>();
    c->AddState("Run", 1.0f, 1.0f, true);
    c->AddState("Jump", 1.0f);
    c->AddEvent("Run", 0.5f, "Step");
    c->AddEvent("Jump", 0.0f, "Shout", std::string("go"));
    c->AddEvent("Jump", 1.0f, "Land");
  }
  std::shared_ptr<AnimatorController> c;
  Listener* listener;
  Animator* animator;
};

// The event sits at 0.5 of a one-second loop, so it is due at 0.5, 1.5, 2.5 and 3.5. The last
// frame goes from 1.5 to 3.5 and must deliver both remaining calls, the one it lands on included.
TEST_F(AnimatorEvents, LoopingStateFiresOncePerCycle) {
  animator->SetController(c);
  Pump(2);
  EXPECT_EQ(listener->Count("Step"), 1);
  Pump(3);  // 1.25
  EXPECT_EQ(listener->Count("Step"), 1);
  Pump(1);  // 1.5
  EXPECT_EQ(listener->Count("Step"), 2);
  Pump(1, 2.0f);  // 3.5: two more cycles pass in one frame
  EXPECT_EQ(listener->Count("Step"), 4);
}

TEST_F(AnimatorEvents, StateThatPlaysOnceFiresItsEventsOnceIncludingTheStartAndTheEnd) {
  animator->SetController(c);
  animator->Play("Jump");
  // Two seconds over a one-second state: the extra second must not repeat either event.
  Pump(8);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Shout go", "Land"}));
}

TEST_F(AnimatorEvents, StatesPlayingDuringACrossFadeBothFire) {
  animator->SetController(c);
  Pump(1);
  animator->CrossFade("Jump", 0.5f);  // Run at 0.25 goes on playing for the half-second fade
  // Run reaches 0.5 and fires Step while Jump starts from 0 and shouts. Jump only gets to 0.5, so
  // Land is not heard.
  Pump(2);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Step", "Shout go"}));
}

TEST_F(AnimatorEvents, HandlerThatPlaysAnotherStateDoesNotDisturbTheStep) {
  // Shares the method name Step with the Listener on the same object, so one event reaches both.
  // This one changes the state while the animator is still delivering events.
  struct Switcher : Component {
    Animator* animator = nullptr;
    void Step() { animator->Play("Jump", 0, 0.0f); }
    static void RegisterMethods(MethodTable& t) { t.Add("Step", &Switcher::Step); }
  };
  animator->GetGameObject().AddComponent<Switcher>()->animator = animator;
  animator->SetController(c);
  Pump(2);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Jump");
  // The new state's event at time 0 comes with the next frame, and Step is not heard again.
  Pump();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Step", "Shout go"}));
}

class LegacyEvents : public AnimationTest {
 protected:
  LegacyEvents() {
    GameObject* o = Make();
    listener = o->AddComponent<Listener>();
    anim = o->AddComponent<Animation>();
  }
  Listener* listener;
  Animation* anim;
};

struct WrapCase {
  WrapMode wrap;
  int frames;  // of 0.25 s over a 1 s clip with an event at 0.25
  int steps;
};

TEST_F(LegacyEvents, EventsFireOncePerPassOfTheWrapMode) {
  const WrapCase cases[] = {
      {WrapMode::Once, 12, 1},          // plays once and stops
      {WrapMode::ClampForever, 12, 1},  // holds the last frame
      {WrapMode::Loop, 12, 3},          // at 0.25, 1.25, 2.25
      {WrapMode::PingPong, 12, 3},      // forward at 0.25, back at 1.75, forward at 2.25
      {WrapMode::PingPong, 7, 2},
  };
  for (const WrapCase& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.wrap));
    listener->heard.clear();
    // Clip names carry the frame count as well, because PingPong appears twice and each case needs
    // a clip of its own.
    std::string clip = "clip" + std::to_string(static_cast<int>(k.wrap)) + "_" + std::to_string(k.frames);
    anim->AddClip(clip, 1.0f, k.wrap);
    anim->AddEvent(clip, 0.25f, "Step");
    anim->Play(clip);
    Pump(k.frames);
    EXPECT_EQ(listener->Count("Step"), k.steps);
    anim->Stop();
  }
}

// The events are added out of order and all fall within a single one-second frame, so the order
// heard comes from their times and not from the order of adding.
TEST_F(LegacyEvents, EventsInOneFrameComeInClipOrderWithTheirParameter) {
  anim->AddClip("swing", 1.0f);
  anim->AddEvent("swing", 0.9f, "Land");
  anim->AddEvent("swing", 0.1f, "Shout", std::string("hah"));
  anim->AddEvent("swing", 0.5f, "Step");
  anim->Play("swing");
  Pump(1, 1.0f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Shout hah", "Step", "Land"}));
}

}  // namespace
}  // namespace animtest

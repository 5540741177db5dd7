// How tweens end early: stopped by object or name, replaced, or left by a destroyed target.
#include "tests/platform/tween/tween_fixture.h"

namespace tweentest {
namespace {

using namespace engine;

TEST_F(TweenTest, StopByObjectEndsOnlyThatObjectsTweensWhereTheyAre) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  int completes = 0;
  Tween::MoveTo(*a, {10, 0, 0}, Linear({.onComplete = [&] { ++completes; }}));
  Tween::ScaleTo(*a, {2, 2, 2}, Linear());
  Tween::MoveTo(*b, {10, 0, 0}, Linear());
  EXPECT_EQ(Tween::Count(*a), 2);
  Pump();
  // One frame in, so A stays at a quarter of the way, 2.5, while B runs on to the end.
  Tween::Stop(*a);
  EXPECT_EQ(Tween::Count(*a), 0);
  EXPECT_EQ(Tween::Count(*b), 1);
  Pump(4);
  EXPECT_FLOAT_EQ(X(a), 2.5f);
  EXPECT_FLOAT_EQ(X(b), 10.0f);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, StopByNameEndsEveryTweenWithThatName) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  GameObject* c = Make("C");
  Tween::MoveTo(*a, {10, 0, 0}, Linear({.name = "intro"}));
  Tween::MoveTo(*b, {10, 0, 0}, Linear({.name = "intro"}));
  Tween::MoveTo(*c, {10, 0, 0}, Linear({.name = "outro"}));
  Pump();
  // The name reaches across objects: A and B stop at 2.5 after one frame, and C, under another
  // name, goes on to 5.
  Tween::StopByName("intro");
  Pump();
  EXPECT_FLOAT_EQ(X(a), 2.5f);
  EXPECT_FLOAT_EQ(X(b), 2.5f);
  EXPECT_FLOAT_EQ(X(c), 5.0f);
  Tween::StopAll();
  EXPECT_EQ(Tween::Count(*c), 0);
}

TEST_F(TweenTest, StoppingFromItsOwnUpdateSkipsTheCompleteCallback) {
  GameObject* o = Make();
  int completes = 0;
  // The whole tween fits in one frame, so the update that stops it is also its last. The stop must
  // still win over the completion that would follow in that frame.
  Tween::MoveTo(*o, {1, 0, 0},
                {.time = 0.25f, .onUpdate = [&](float) { Tween::Stop(*o); }, .onComplete = [&] { ++completes; }});
  Pump(2);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  GameObject* o = Make();
  GameObject* watcher = Make("Watcher");
  Gauge* gauge = watcher->AddComponent<Gauge>();
  int completes = 0;
  Tween::MoveTo(*o, {10, 0, 0},
                Linear({.onComplete = [&] { ++completes; }, .onCompleteTarget = gauge, .onCompleteMethod = "Done"}));
  Pump();
  Destroy(o);
  // Longer than the three frames the tween had left, so a completion that was merely late would
  // show up.
  Pump(6);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(gauge->done, 0);
  EXPECT_EQ(eng.Service<TweenSystem>().RunningCount(), 0u);
}

TEST_F(TweenTest, DestroyedValueTargetEndsItsTween) {
  GameObject* o = Make();
  Gauge* gauge = o->AddComponent<Gauge>();
  Tween::ValueTo(*gauge, 0.0f, 1.0f, "SetValue", Linear());
  Pump();
  // Destroys just the component. The object lives on, so the tween has to notice that the receiver
  // of its values is gone, and end without logging an error.
  Destroy(gauge);
  Pump(2);
  EXPECT_EQ(Tween::Count(*o), 0);
  EXPECT_FALSE(log.ContainsPart("not callable"));
}

TEST_F(TweenTest, DestroyedCompleteTargetGetsNothingAndTheObjectIsNotAskedInstead) {
  GameObject* o = Make();
  // This Gauge would answer "Done" too. A completion method with no target goes to the tweened
  // object, so a destroyed target mistaken for an absent one would be counted here.
  Gauge* onObject = o->AddComponent<Gauge>();
  GameObject* other = Make("Other");
  Gauge* target = other->AddComponent<Gauge>();
  Tween::MoveTo(*o, {1, 0, 0}, {.time = 0.5f, .onCompleteTarget = target, .onCompleteMethod = "Done"});
  Destroy(other);
  Pump(3);
  EXPECT_EQ(onObject->done, 0);
}

TEST_F(TweenTest, NewTweenOfTheSameKindTakesOverTheRunningOne) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear());
  Pump(2);
  Tween::MoveTo(*o, {-5, 0, 0}, Linear({.time = 0.5f}));
  Tween::ScaleTo(*o, {2, 2, 2}, Linear());  // another kind runs alongside
  Pump(1);
  // The new move and the scale remain; the old move is gone by the end of the frame in which the
  // new one starts. Half of the way from 7.5 to -5 is 1.25.
  EXPECT_EQ(Tween::Count(*o), 2);
  // The old tween still moved this frame (to 7.5) before the new one read its start.
  EXPECT_FLOAT_EQ(X(o), 1.25f);
  Pump(1);
  EXPECT_FLOAT_EQ(X(o), -5.0f);
}

TEST_F(TweenTest, AskingForTheSameTweenAgainKeepsTheRunningOne) {
  GameObject* o = Make();
  // Game code that asks every frame still arrives on time.
  for (int i = 0; i < 4; ++i) {
    // A repeated request must not restart the clock, or the object would still be short of 10
    // after these four frames.
    Tween::MoveTo(*o, {10, 0, 0}, Linear());
    Pump();
  }
  EXPECT_FLOAT_EQ(X(o), 10.0f);
}

TEST_F(TweenTest, ValueTweensNeverReplaceEachOther) {
  GameObject* o = Make();
  float a = 0, b = 0;
  // Each value tween may drive something different, so sharing an object and a kind is no reason
  // to replace one.
  Tween::ValueTo(*o, 0, 1, [&](float v) { a = v; }, Linear());
  Tween::ValueTo(*o, 0, 2, [&](float v) { b = v; }, Linear());
  Pump(4);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 2.0f);
}

}  // namespace
}  // namespace tweentest
